// Running a form row's dialog in-process and reading it back: the keys to reach and open
// a row, the bar of a list, and what a dialog left changed on the form's page.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/frame.h"
#include "support/scripted_host.h"

// A case of the key tables of the lists: keys, and the entry the bar stands on after them.
struct BarCase {
  const char* Name;
  std::vector<HostKey> Keys;
  int Bar;
};

// Past the introduction, the bar down to form row r, Enter, then the keys.
std::vector<HostKey> OnFormRow(int row, const std::vector<HostKey>& keys = {});

// Past the introduction, the bar down to form row r, and no Enter: the form as the row's
// dialog finds it.
std::vector<HostKey> BeforeFormRow(int row);

using PageCells = std::array<std::uint8_t, PageBytes>;
PageCells CurrentPage();

// The cells that differ between two pages, outside columns skipFirst to skipLast of
// skipRow, one line each, "column,row: char/attr -> char/attr" in hex; empty when none.
std::string PageChanges(const PageCells& before, const PageCells& after, int skipRow = 0,
                        int skipFirst = 0, int skipLast = 0);

// The screen row, among rows first to last, whose cells column to column + width - 1 all
// show attribute 31, when exactly one does and no other row shows it in part; else 0.
int BarScreenRow(int column, int width, int first, int last);

// The entry, 1 to entries, of a list whose entry 1 stands on screen row firstRow, whose cells
// column to column + width - 1 all show attribute 31 while every other entry's all show 15;
// else 0.
int BarredEntry(int column, int width, int firstRow, int entries);
