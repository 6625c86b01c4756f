// The class-context argument of every object creation in src/, host/ and
// platform/ is spelled by its name (CLSCTX_ALL), never as a bare number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The text is read in binary mode, so line ends stay as they are on disk. A file that cannot be
// opened gives an empty text, not an error.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The arguments of the call whose "(" is at text[open], split at the commas
// outside brackets; empty when the call does not close.
std::vector<std::string> ArgumentsAt(const std::string& text, std::size_t open) {
  // The list starts with one empty argument, so "f()" gives one empty string; a list of size 0 is
  // left to mean a call that never closes.
  std::vector<std::string> args(1);
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(' || c == '[' || c == '{') {
      // The call's own bracket takes the depth from 0 to 1 and is dropped, while nested ones are
      // kept as text. "(Name(a, b), 23)" gives "Name(a, b)" and " 23", because the comma inside
      // Name is met at depth 2.
      if (depth++ > 0) args.back() += c;
    } else if (c == ')' || c == ']' || c == '}') {
      if (--depth == 0) return args;
      args.back() += c;
    } else if (c == ',' && depth == 1) {
      args.emplace_back();
    } else if (depth > 0) {
      args.back() += c;
    }
  }
  return {};
}

// "line N: ARG" for each creation whose class context is a number.
std::vector<std::string> NumberedContexts(const std::string& text) {
  struct Call {
    const char* name;
    std::size_t contextIndex;
  };
  // The whole argument has to be the number, with an optional suffix: "0x17u" matches,
  // "CLSCTX_ALL" and "DWORD ctx" do not. Space is allowed at both ends because an argument keeps
  // the line breaks and indents around it.
  static const std::regex kNumber(R"(^\s*(0[xX][0-9a-fA-F]+|[0-9]+)[uUlL]*\s*$)");
  std::vector<std::string> found;
  // The first function takes a module name ahead of the class id, so its context sits one place
  // later. The search for the second name also hits the tail of the first, and the check of the
  // character before it keeps such a call from being reported twice.
  for (const Call call : {Call{"FileCoCreateInstance", 3}, Call{"CoCreateInstance", 2}}) {
    const std::string name = call.name;
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
      // A longer name that ends with this one is another function.
      if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_')) continue;
      std::size_t open = at + name.size();
      while (open < text.size() && std::isspace(static_cast<unsigned char>(text[open]))) ++open;
      if (open >= text.size() || text[open] != '(') continue;
      const std::vector<std::string> args = ArgumentsAt(text, open);
      // The size is tested before the index is used; this also drops a call that never closes, for
      // which the list is empty.
      if (args.size() <= call.contextIndex || !std::regex_match(args[call.contextIndex], kNumber)) continue;
      const long line = 1 + static_cast<long>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
      std::string arg = args[call.contextIndex];
      arg.erase(0, arg.find_first_not_of(" \t\r\n"));
      found.push_back("line " + std::to_string(line) + ": " + arg);
    }
  }
  return found;
}

TEST(ClassContextTest, ANumberAsTheClassContextIsFoundInEveryFormOfCall) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"the name", "FileCoCreateInstance(kM, CLSID_X, nullptr, CLSCTX_ALL, __uuidof(IX), &p);", {}},
      {"23", "FileCoCreateInstance(kM, CLSID_X, nullptr, 23, __uuidof(IX), &p);", {"line 1: 23"}},
      {"0x17 on the second line", "x;\nFileCoCreateInstance(kM, CLSID_X, nullptr, 0x17, __uuidof(IX), &p);",
       {"line 2: 0x17"}},
      {"spread over lines",
       "FileCoCreateInstance(kM, CLSID_X,\n    nullptr,\n    23,\n    __uuidof(IX), reinterpret_cast<void**>(&p));",
       {"line 1: 23"}},
      {"brackets inside an argument", "FileCoCreateInstance(Name(a, b), Id(c), nullptr, 0x17u, __uuidof(IX), &p);",
       {"line 1: 0x17u"}},
      {"the system's call", "CoCreateInstance(CLSID_X, nullptr, 23, __uuidof(IX), &p);", {"line 1: 23"}},
      {"the system's call by name", "CoCreateInstance(CLSID_X, nullptr, CLSCTX_ALL, __uuidof(IX), &p);", {}},
      {"another function with the same ending", "MyCoCreateInstance(CLSID_X, nullptr, 23, __uuidof(IX), &p);", {}},
      {"a declaration",
       "HRESULT FileCoCreateInstance(LPCWSTR m, REFCLSID c, IUnknown* o, DWORD ctx, REFIID i, void** p);", {}},
      {"a number elsewhere in the call", "FileCoCreateInstance(kM, CLSID_X, nullptr, CLSCTX_ALL, Iid(23), &p);", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NumberedContexts(c.text), c.found);
  }
}

TEST(ClassContextTest, TheTreeSpellsTheClassContextByItsName) {
  const fs::path top = LX_SOURCE_DIR;
  std::size_t files = 0;
  // The tests folder is not walked: the scan reads plain text, strings included, so it would
  // report the calls planted in the cases above.
  for (const char* folder : {"src", "host", "platform"}) {
    for (const auto& e : fs::recursive_directory_iterator(top / folder)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      ++files;
      for (const std::string& f : NumberedContexts(ReadText(e.path())))
        ADD_FAILURE() << fs::relative(e.path(), top).string() << " " << f << " (write CLSCTX_ALL)";
    }
  }
  // Without a floor on the count, a walk that met hardly any source files would find no numbers
  // and pass.
  EXPECT_GT(files, 500u);
}

}  // namespace
