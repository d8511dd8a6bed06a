// A file of pages for the curses program: the frames a scripted run presented, in order.
#pragma once

#include <string>
#include <vector>

#include "host/frame.h"

bool WritePages(const std::string& path, const std::vector<Frame>& pages);
// Empty when the file cannot be read or holds no whole pages.
std::vector<Frame> ReadPages(const std::string& path);

// What the curses program writes to its terminal after each page, for the driver to cut the
// output into frames: an application program command, which terminals ignore.
inline constexpr char PageMarker[] = "\x1b_zudapp-page\x1b\\";
