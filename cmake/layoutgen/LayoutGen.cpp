// The layout step of the build:
//   lumenfold-layoutgen ROOT OUT_DIR TABLE_CPP FILE...
// embeds every layout FILE (a path under ROOT) into TABLE_CPP and writes, for
// ROOT/F/layouts/UIX.xml, the header OUT_DIR/F/UIX.h. Files are only
// rewritten when their text changes, so an unchanged layout rebuilds nothing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "LayoutHeaders.h"

namespace fs = std::filesystem;

namespace {

bool WriteIfChanged(const fs::path& path, const std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::ostringstream old;
    old << in.rdbuf();
    if (old.str() == text) return true;
  }
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s ROOT OUT_DIR TABLE_CPP FILE...\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[1], outDir = argv[2], table = argv[3];
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 4; i < argc; ++i) {
    const fs::path file = argv[i];
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
      std::fprintf(stderr, "%s: cannot read\n", argv[i]);
      return 1;
    }
    const std::string rel = fs::relative(file, root).generic_string();
    std::string header, error;
    if (!lx_layoutgen::MakeLayoutHeader(text.str(), rel, &header, &error)) {
      std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
      return 1;
    }
    // F/layouts/UIX.xml -> F/UIX.h
    const fs::path relPath(rel);
    const fs::path headerPath = relPath.parent_path().parent_path() / (relPath.stem().string() + ".h");
    if (!WriteIfChanged(outDir / headerPath, header)) {
      std::fprintf(stderr, "%s: cannot write\n", (outDir / headerPath).string().c_str());
      return 1;
    }
    files.emplace_back(rel, text.str());
  }
  if (!WriteIfChanged(table, lx_layoutgen::WriteLayoutTable(files))) {
    std::fprintf(stderr, "%s: cannot write\n", table.string().c_str());
    return 1;
  }
  return 0;
}
