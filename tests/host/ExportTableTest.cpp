// The plug-in's dynamic symbol table holds its two model exports and
// nothing else of its own.
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kBinDir = std::string(LX_BINARY_DIR) + "/bin/";

struct DynamicSymbols {
  bool ok = false;
  std::string error;
  std::set<std::string> defined;  // global or weak, default or protected visibility, not undefined
};

// Reads .dynsym of a 64-bit little-endian ELF file.
DynamicSymbols ReadDefinedDynamicSymbols(const std::string& path) {
  DynamicSymbols out;
  std::ifstream in(path, std::ios::binary);
  std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto fits = [&](std::uint64_t off, std::uint64_t len) { return off <= file.size() && len <= file.size() - off; };
  if (!fits(0, sizeof(Elf64_Ehdr))) {
    out.error = "cannot read " + path;
    return out;
  }
  Elf64_Ehdr eh;
  std::memcpy(&eh, file.data(), sizeof eh);
  if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64 ||
      eh.e_ident[EI_DATA] != ELFDATA2LSB || eh.e_shentsize != sizeof(Elf64_Shdr)) {
    out.error = path + " is not a 64-bit little-endian ELF file";
    return out;
  }
  if (!fits(eh.e_shoff, std::uint64_t(eh.e_shnum) * sizeof(Elf64_Shdr))) {
    out.error = "section table out of range";
    return out;
  }
  std::vector<Elf64_Shdr> sections(eh.e_shnum);
  std::memcpy(sections.data(), file.data() + eh.e_shoff, sections.size() * sizeof(Elf64_Shdr));
  for (const Elf64_Shdr& sh : sections) {
    if (sh.sh_type != SHT_DYNSYM) continue;
    if (sh.sh_link >= sections.size() || sh.sh_entsize != sizeof(Elf64_Sym) || !fits(sh.sh_offset, sh.sh_size)) {
      out.error = "malformed .dynsym";
      return out;
    }
    const Elf64_Shdr& strtab = sections[sh.sh_link];
    if (!fits(strtab.sh_offset, strtab.sh_size)) {
      out.error = "malformed .dynstr";
      return out;
    }
    for (std::uint64_t off = sh.sh_offset; off + sizeof(Elf64_Sym) <= sh.sh_offset + sh.sh_size;
         off += sizeof(Elf64_Sym)) {
      Elf64_Sym sym;
      std::memcpy(&sym, file.data() + off, sizeof sym);
      unsigned bind = ELF64_ST_BIND(sym.st_info);
      unsigned type = ELF64_ST_TYPE(sym.st_info);
      unsigned vis = ELF64_ST_VISIBILITY(sym.st_other);
      if (sym.st_shndx == SHN_UNDEF || type == STT_SECTION || type == STT_FILE) continue;
      if (bind != STB_GLOBAL && bind != STB_WEAK && bind != STB_GNU_UNIQUE) continue;
      if (vis != STV_DEFAULT && vis != STV_PROTECTED) continue;
      if (sym.st_name >= strtab.sh_size) {
        out.error = "symbol name out of range";
        return out;
      }
      const char* name = file.data() + strtab.sh_offset + sym.st_name;
      out.defined.insert(std::string(name, strnlen(name, strtab.sh_size - sym.st_name)));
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

TEST(ExportTableTest, ReaderRefusesWhatIsNotAnElfFile) {
  DynamicSymbols table = ReadDefinedDynamicSymbols(std::string(LX_SOURCE_DIR) + "/Makefile");
  EXPECT_FALSE(table.ok);
  EXPECT_TRUE(table.defined.empty());
}

}  // namespace
