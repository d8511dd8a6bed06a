// Draws every picture of screen_pictures.cpp into a folder: make_screen_pictures DIR.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/page_svg.h"
#include "tools/screen_pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  std::error_code error;
  const std::filesystem::path dir = std::filesystem::absolute(argv[1], error);
  std::filesystem::create_directories(dir, error);
  for (const ScreenPicture& picture : ScreenPictures()) {
    const std::filesystem::path file = dir / (std::string(picture.Name) + ".svg");
    std::ofstream out(file, std::ios::binary);
    out << PageSvg(PictureFrame(picture), picture.Title);
    out.close();
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
      return 1;
    }
    std::printf("%s\n", file.c_str());
  }
  return 0;
}
