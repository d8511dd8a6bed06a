// The pictures in docs/screens/ are what the program draws now: each is drawn again from
// its keys and compared with the file. `make pictures` draws them anew after a change.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/file_bytes.h"
#include "support/page_view.h"
#include "tools/page_svg.h"
#include "tools/screen_pictures.h"

namespace {

// The page as text, for the failure message.
std::string PageLines(const Frame& frame) {
  std::string out;
  for (int row = 1; row <= PageRows; ++row) {
    std::string line = FrameText(frame, row);
    for (char& ch : line)
      if (std::uint8_t(ch) < 32 || std::uint8_t(ch) > 126) ch = '.';
    out += line + "\n";
  }
  return out;
}

TEST(ScreenPictures, EachPictureIsWhatTheProgramDrawsNow) {
  for (const ScreenPicture& picture : ScreenPictures()) {
    const std::string path =
        std::string(ZUD_SOURCE_DIR) + "/docs/screens/" + std::string(picture.Name) + ".svg";
    const Frame frame = PictureFrame(picture);
    const std::string drawn = PageSvg(frame, picture.Title);
    const std::string stored = ReadFileBytes(path);
    if (drawn == stored) continue;
    std::size_t line = 1;
    for (std::size_t i = 0; i < drawn.size() && i < stored.size() && drawn[i] == stored[i]; ++i)
      if (drawn[i] == '\n') ++line;
    ADD_FAILURE() << path << " no longer matches the screen (first difference on line " << line
                  << "); run `make pictures`. The program now draws:\n"
                  << PageLines(frame);
  }
}

}  // namespace
