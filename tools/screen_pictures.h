// The pictures of the program's screens in the README: each is the page that a run of the
// program on the scripted host shows after a list of keys. A new screen is one more row of
// the table in screen_pictures.cpp; `make pictures` draws them all into docs/screens/.
#pragma once

#include <string_view>
#include <vector>

#include "host/frame.h"
#include "host/host.h"

struct ScreenPicture {
  std::string_view Name;   // docs/screens/<Name>.svg
  std::string_view Title;  // what it shows, the picture's title
  std::vector<HostKey> Keys;
};

const std::vector<ScreenPicture>& ScreenPictures();

// The page the run shows when the keys have run out, or its last page when it has ended.
Frame PictureFrame(const ScreenPicture& picture);
