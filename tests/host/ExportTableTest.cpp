// The plug-in's dynamic symbol table holds its two model exports and
// nothing else of its own; the platform libraries and the host export no
// copy of the standard library's template code.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kBinDir = std::string(LX_BINARY_DIR) + "/bin/";

struct DynamicSymbols {
  bool ok = false;
  std::string error;
  std::set<std::string> defined;  // global or weak, default or protected visibility, not undefined
  std::set<std::string> functions;  // those of them that are functions
};

// Reads .dynsym of a 64-bit little-endian ELF file: the header, the section
// table and the two sections only, never the whole file (a debug library is
// hundreds of megabytes).
DynamicSymbols ReadDefinedDynamicSymbols(const std::string& path) {
  DynamicSymbols out;
  std::error_code ec;
  const std::uint64_t size = std::filesystem::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  if (ec || !in) {
    out.error = "cannot read " + path;
    return out;
  }
  auto fits = [&](std::uint64_t off, std::uint64_t len) { return off <= size && len <= size - off; };
  // Bytes [off, off + len) of the file, when they lie inside it.
  auto read = [&](std::uint64_t off, std::uint64_t len, void* to) {
    if (!fits(off, len)) return false;
    in.seekg(static_cast<std::streamoff>(off));
    in.read(static_cast<char*>(to), static_cast<std::streamsize>(len));
    return static_cast<std::uint64_t>(in.gcount()) == len;
  };
  Elf64_Ehdr eh;
  if (!read(0, sizeof eh, &eh)) {
    out.error = "cannot read " + path;
    return out;
  }
  if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64 ||
      eh.e_ident[EI_DATA] != ELFDATA2LSB || eh.e_shentsize != sizeof(Elf64_Shdr)) {
    out.error = path + " is not a 64-bit little-endian ELF file";
    return out;
  }
  std::vector<Elf64_Shdr> sections(eh.e_shnum);
  if (!read(eh.e_shoff, sections.size() * sizeof(Elf64_Shdr), sections.data())) {
    out.error = "section table out of range";
    return out;
  }
  for (const Elf64_Shdr& sh : sections) {
    if (sh.sh_type != SHT_DYNSYM) continue;
    if (sh.sh_link >= sections.size() || sh.sh_entsize != sizeof(Elf64_Sym) || !fits(sh.sh_offset, sh.sh_size)) {
      out.error = "malformed .dynsym";
      return out;
    }
    const Elf64_Shdr& strtab = sections[sh.sh_link];
    std::vector<Elf64_Sym> symbols(sh.sh_size / sizeof(Elf64_Sym));
    std::vector<char> names(strtab.sh_size);
    if (!read(sh.sh_offset, symbols.size() * sizeof(Elf64_Sym), symbols.data()) ||
        !read(strtab.sh_offset, names.size(), names.data())) {
      out.error = "malformed .dynstr";
      return out;
    }
    for (const Elf64_Sym& sym : symbols) {
      unsigned bind = ELF64_ST_BIND(sym.st_info);
      unsigned type = ELF64_ST_TYPE(sym.st_info);
      unsigned vis = ELF64_ST_VISIBILITY(sym.st_other);
      if (sym.st_shndx == SHN_UNDEF || type == STT_SECTION || type == STT_FILE) continue;
      if (bind != STB_GLOBAL && bind != STB_WEAK && bind != STB_GNU_UNIQUE) continue;
      if (vis != STV_DEFAULT && vis != STV_PROTECTED) continue;
      if (sym.st_name >= names.size()) {
        out.error = "symbol name out of range";
        return out;
      }
      const char* name = names.data() + sym.st_name;
      std::string text(name, strnlen(name, names.size() - sym.st_name));
      if (type == STT_FUNC || type == STT_GNU_IFUNC) out.functions.insert(text);
      out.defined.insert(std::move(text));
    }
    out.ok = true;
    return out;
  }
  out.error = path + " has no dynamic symbol table";
  return out;
}

// Names the linker itself may place in a shared object's table.
bool IsToolchainSymbol(const std::string& name) {
  static const std::set<std::string> names = {"_init", "_fini", "_edata", "_end", "__bss_start"};
  return names.count(name) != 0;
}

// Whether a mangled name names an entity of the standard library's
// namespaces (std, its abbreviated class templates, __gnu_cxx), or one local
// to a function of them: "_Z" [Z] (N [r][V][K][R|O] prefix | unscoped).
bool IsStandardLibraryName(const std::string& name) {
  if (name.rfind("_Z", 0) != 0) return false;
  std::size_t i = 2;
  if (i < name.size() && name[i] == 'Z') ++i;  // an entity local to a function: the function's name follows
  auto at = [&](const char* prefix) { return name.compare(i, std::strlen(prefix), prefix) == 0; };
  if (i < name.size() && name[i] == 'N') {
    ++i;
    while (i < name.size() && (name[i] == 'r' || name[i] == 'V' || name[i] == 'K')) ++i;
    if (i < name.size() && (name[i] == 'R' || name[i] == 'O')) ++i;
    for (const char* p : {"St", "Sa", "Sb", "Ss", "Si", "So", "Sd", "9__gnu_cxx"})
      if (at(p)) return true;
    return false;
  }
  return at("St");
}

TEST(ExportTableTest, StandardLibraryNamesAreTold) {
  struct Case {
    const char* name;
    bool standard;
  };
  const Case cases[] = {
      {"_ZNSt16_Sp_counted_baseILN9__gnu_cxx12_Lock_policyE2EE24_M_release_last_use_coldEv", true},
      {"_ZNKSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE4sizeEv", true},
      {"_ZNSt6vectorIiSaIiEE17_M_realloc_insertIJRKiEEEvN9__gnu_cxx17__normal_iteratorIPiS1_EEDpOT_", true},
      {"_ZSt4swapIiENSt9enable_ifIXsr6__and_ISt6__not_ISt15__is_tuple_likeIT_EESt21is_move_constructibleIS4_ESt18is_move_assignableIS4_EEE5valueEvE4typeERS4_SE_", true},
      {"_ZNSaIcED2Ev", true},
      {"_ZNK9__gnu_cxx17__normal_iteratorIPKcNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEEdeEv", true},
      {"_ZZNSt19_Sp_make_shared_tag5_S_tiEvE5__tag", true},
      {"_ZN2lx4plat6UiLoop8InstanceEv", false},
      {"_ZN2lx4plat3FooERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE", false},
      {"_ZNK2lx3com4Bstr4TextB5cxx11Ev", false},
      {"_ZZN2lx4plat6UiLoop8InstanceEvE4loop", false},
      {"_ZTISt9exception", false},  // type information, which the engine's objects never reach
      {"Lx_GetVideoStoreModel", false},
      {"_Zx", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsStandardLibraryName(c.name), c.standard) << c.name;
}

// The standard library's functions of one ELF file's table.
std::vector<std::string> StandardLibraryFunctions(const DynamicSymbols& table) {
  std::vector<std::string> out;
  for (const std::string& name : table.functions)
    if (IsStandardLibraryName(name)) out.push_back(name);
  return out;
}

// The reader and the test above see them in the standard library itself,
// or the test below could pass on a reading that finds none.
TEST(ExportTableTest, TheStandardLibraryExportsItsOwnFunctions) {
  Dl_info info{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&std::terminate), &info), 0);
  ASSERT_NE(info.dli_fname, nullptr);
  DynamicSymbols table = ReadDefinedDynamicSymbols(info.dli_fname);
  ASSERT_TRUE(table.ok) << table.error;
  EXPECT_GT(StandardLibraryFunctions(table).size(), 1000u) << info.dli_fname;
}

// A library loaded later (the system's script engine, built without type
// information) binds its own copies of such code to the first exported one:
// none of ours may be it.
TEST(ExportTableTest, PlatformLibrariesAndTheHostExportNoStandardLibraryCode) {
  std::vector<std::string> files = {kBinDir + "lumenfold-host"};
  for (const auto& entry : std::filesystem::directory_iterator(kBinDir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("liblxplat_", 0) == 0 && entry.path().extension() == ".so") files.push_back(entry.path().string());
  }
  ASSERT_GT(files.size(), 20u);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    DynamicSymbols table = ReadDefinedDynamicSymbols(file);
    ASSERT_TRUE(table.ok) << table.error;
    EXPECT_FALSE(table.functions.empty());
    std::vector<std::string> standard = StandardLibraryFunctions(table);
    std::string shown;
    for (std::size_t i = 0; i < standard.size() && i < 5; ++i) shown += "\n  " + standard[i];
    EXPECT_TRUE(standard.empty()) << standard.size() << " exported, among them:" << shown;
  }
}

TEST(ExportTableTest, PluginExportsExactlyTheTwoModelEntries) {
  DynamicSymbols table = ReadDefinedDynamicSymbols(kBinDir + "libLumenfold.so");
  ASSERT_TRUE(table.ok) << table.error;
  std::set<std::string> own;
  for (const std::string& name : table.defined)
    if (!IsToolchainSymbol(name)) own.insert(name);
  EXPECT_EQ(own, (std::set<std::string>{"Lx_GetUserCenterStoreModel", "Lx_GetVideoStoreModel"}));
}

// The reader must see what a library with default visibility exports, or
// the check above could pass on an empty reading.
TEST(ExportTableTest, ReaderSeesTheExportsOfAPlatformLibrary) {
  DynamicSymbols table = ReadDefinedDynamicSymbols(kBinDir + "liblxplat_basalt.so");
  ASSERT_TRUE(table.ok) << table.error;
  bool sawUiLoop = false;
  for (const std::string& name : table.defined)
    if (name.find("UiLoop") != std::string::npos) sawUiLoop = true;
  EXPECT_TRUE(sawUiLoop) << table.defined.size() << " symbols read";
}

TEST(ExportTableTest, ReaderRefusesWhatIsNotAWholeElfFile) {
  // The head of a real library: its section table lies past the end.
  const std::string cut = (std::filesystem::temp_directory_path() / "lx-export-cut.so").string();
  {
    std::ifstream in(kBinDir + "liblxplat_basalt.so", std::ios::binary);
    std::vector<char> head(4096);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    std::ofstream(cut, std::ios::binary).write(head.data(), in.gcount());
  }
  struct Case {
    std::string path;
    std::string error;
  };
  const Case cases[] = {{std::string(LX_SOURCE_DIR) + "/Makefile", "is not a 64-bit"},
                        {cut, "section table out of range"},
                        {kBinDir + "no-such-library.so", "cannot read"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    DynamicSymbols table = ReadDefinedDynamicSymbols(c.path);
    EXPECT_FALSE(table.ok);
    EXPECT_TRUE(table.defined.empty());
    EXPECT_NE(table.error.find(c.error), std::string::npos) << table.error;
  }
  std::filesystem::remove(cut);
}

}  // namespace
