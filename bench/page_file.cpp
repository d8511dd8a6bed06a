#include "page_file.h"

#include <cstdio>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<Frame>);

bool WritePages(const std::string& path, const std::vector<Frame>& pages) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(pages.data(), sizeof(Frame), pages.size(), file) == pages.size();
  return std::fclose(file) == 0 && written;
}

std::vector<Frame> ReadPages(const std::string& path) {
  std::vector<Frame> pages;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return pages;
  Frame frame;
  while (std::fread(&frame, sizeof frame, 1, file) == 1) pages.push_back(frame);
  std::fclose(file);
  return pages;
}
