// The include rules of the layers: app uses dialogs and editor, which use screen, which uses
// the host's top-level headers and runtime; the host uses runtime. Nothing includes a header
// of a layer above its own, and only the program's entry includes the terminal host.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// "dir/" allows everything under dir; "dir/*" only the headers directly in dir.
struct LayerRule {
  std::string_view Folder;  // a folder of src/, or one file; the longest match counts
  std::vector<std::string_view> MayInclude;
};

const std::vector<LayerRule> Rules = {
    {"runtime/", {"runtime/"}},
    {"host/", {"host/*", "runtime/"}},
    {"host/keys/", {"host/*", "host/keys/", "runtime/"}},
    {"host/render/", {"host/*", "host/render/", "runtime/"}},
    {"host/tty/", {"host/", "runtime/"}},
    {"screen/", {"screen/", "host/*", "runtime/"}},
    {"dialogs/", {"dialogs/", "screen/", "host/*", "runtime/"}},
    {"editor/", {"editor/", "screen/", "host/*", "runtime/"}},
    {"app/", {"app/", "dialogs/", "editor/", "screen/", "host/*", "runtime/"}},
    {"app/main.cpp", {"app/", "host/tty/terminal_host.h"}},
};

const LayerRule* RuleFor(std::string_view file) {
  const LayerRule* best = nullptr;
  for (const LayerRule& rule : Rules)
    if (file.starts_with(rule.Folder) && (!best || rule.Folder.size() > best->Folder.size()))
      best = &rule;
  return best;
}

bool Allowed(const LayerRule& rule, std::string_view header) {
  for (std::string_view allowed : rule.MayInclude) {
    if (allowed.ends_with("/*")) {
      const std::string_view dir = allowed.substr(0, allowed.size() - 1);
      if (header.starts_with(dir) && header.find('/', dir.size()) == std::string_view::npos)
        return true;
    } else if (header.starts_with(allowed)) {
      return true;
    }
  }
  return false;
}

// The project headers a file includes: the quoted includes.
std::vector<std::string> QuotedIncludes(const std::filesystem::path& path) {
  std::vector<std::string> headers;
  std::ifstream in(path);
  std::string line;
  constexpr std::string_view directive = "#include \"";
  while (std::getline(in, line)) {
    if (!line.starts_with(directive)) continue;
    const std::size_t end = line.find('"', directive.size());
    if (end != std::string::npos)
      headers.push_back(line.substr(directive.size(), end - directive.size()));
  }
  return headers;
}

}  // namespace

TEST(Layering, NoFileIncludesAHeaderOfALayerAboveItsOwn) {
  const std::filesystem::path src = std::filesystem::path(ZUD_SOURCE_DIR) / "src";
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string file = entry.path().lexically_relative(src).generic_string();
    if (!file.ends_with(".cpp") && !file.ends_with(".h")) continue;
    ++files;
    const LayerRule* rule = RuleFor(file);
    if (!rule) {
      ADD_FAILURE() << file << " is in no layer: give its folder a rule";
      continue;
    }
    for (const std::string& header : QuotedIncludes(entry.path()))
      EXPECT_TRUE(Allowed(*rule, header))
          << file << " includes " << header << ", which " << rule->Folder << " may not use";
  }
  EXPECT_GT(files, 0) << "no sources under " << src;
}
