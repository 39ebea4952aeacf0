// Reading a program file's ELF headers and symbol table from disk, every
// offset and size checked against the file's length, so that a file that is
// not a program (or a damaged one) is refused instead of misread.
#include "platform/program/ProgramBlocks.h"
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

#if UINTPTR_MAX > 0xFFFFFFFFu
using ElfHeader = Elf64_Ehdr;
using ElfProgramHeader = Elf64_Phdr;
using ElfSectionHeader = Elf64_Shdr;
using ElfSymbol = Elf64_Sym;
// The file's class must equal this one, because its headers are read through the structures of
// this build's own pointer width.
constexpr unsigned char OwnClass = ELFCLASS64;
#define SKELVN_SYMBOL_TYPE ELF64_ST_TYPE
#else
using ElfHeader = Elf32_Ehdr;
using ElfProgramHeader = Elf32_Phdr;
using ElfSectionHeader = Elf32_Shdr;
using ElfSymbol = Elf32_Sym;
constexpr unsigned char OwnClass = ELFCLASS32;
#define SKELVN_SYMBOL_TYPE ELF32_ST_TYPE
#endif

// An empty file reads successfully as zero bytes; ReadBlockOffset then refuses it as shorter than
// a header.
bool ReadWhole(const std::string& path, std::vector<char>& bytes, std::string& reason) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = path + ": " + std::strerror(errno);
        return false;
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // A failed tellg gives -1, which is held at 0 here so that resize is not asked for a huge
    // size; the next test reports it.
    bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
    if (size < 0 || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        reason = path + ": read error";
        return false;
    }
    return true;
}

// A table of count records of type T at offset, when it lies in the file.
template <typename T>
const T* Table(const std::vector<char>& file, uint64_t offset, uint64_t count) {
    // Dividing the room left, instead of multiplying count, cannot overflow, and the first test
    // keeps the subtraction from wrapping. With 1000 bytes, offset 900 and 24-byte records, 100 /
    // 24 allows at most 4. The pointer returned points into the vector, so it is good only while
    // that stays unchanged.
    if (offset > file.size() || count > (file.size() - offset) / sizeof(T)) return nullptr;
    return reinterpret_cast<const T*>(file.data() + offset);
}

// The named object's file offset in the symbol table of the section given.
bool FindInTable(const std::vector<char>& file, const ElfHeader& h,
                 const ElfSectionHeader* sections, const ElfSectionHeader& symbols,
                 const std::string& name, size_t size, uint64_t& address) {
    // sh_link is the index of the section holding the symbols' names, so it has to be checked
    // before it is used on sections.
    if (symbols.sh_entsize != sizeof(ElfSymbol) || symbols.sh_link >= h.e_shnum) return false;
    const ElfSectionHeader& strings = sections[symbols.sh_link];
    const auto* table =
        Table<ElfSymbol>(file, symbols.sh_offset, symbols.sh_size / sizeof(ElfSymbol));
    const char* text = Table<char>(file, strings.sh_offset, strings.sh_size);
    if (!table || !text) return false;
    for (uint64_t i = 0; i < symbols.sh_size / sizeof(ElfSymbol); i++) {
        const ElfSymbol& s = table[i];
        // An object of the right name but another size is passed over, so a block of a different
        // layout is not taken for the wanted one.
        if (SKELVN_SYMBOL_TYPE(s.st_info) != STT_OBJECT || s.st_size != size) continue;
        if (s.st_name >= strings.sh_size) continue;
        const char* own = text + s.st_name;
        size_t room = strings.sh_size - s.st_name;
        // The whole name must match, not just its beginning, and strnlen stops at the table's end
        // when a name has no terminator.
        if (strnlen(own, room) == name.size() && std::memcmp(own, name.data(), name.size()) == 0) {
            // This is the address in memory; ReadBlockOffset turns it into a place in the file
            // through the program headers.
            address = s.st_value;
            return true;
        }
    }
    return false;
}

bool ReadBlockOffset(const std::vector<char>& file, const std::string& path,
                     const std::string& name, size_t size, long& offset, std::string& reason) {
    // Set in advance for the plain refusals below. It is still set on success, so reason means
    // something only when the result is false.
    reason = path + ": not a program of this machine";
    if (file.size() < sizeof(ElfHeader)) return false;
    ElfHeader h;
    std::memcpy(&h, file.data(), sizeof h);
    if (std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0 || h.e_ident[EI_CLASS] != OwnClass)
        return false;
    if (h.e_phentsize != sizeof(ElfProgramHeader) || h.e_shentsize != sizeof(ElfSectionHeader))
        return false;
    const auto* segments = Table<ElfProgramHeader>(file, h.e_phoff, h.e_phnum);
    const auto* sections = Table<ElfSectionHeader>(file, h.e_shoff, h.e_shnum);
    if (!segments || !sections) return false;

    uint64_t address = 0;
    // The full symbol table is searched first, then the dynamic one, which is still there in a
    // stripped program.
    bool found = false;
    for (uint32_t kind : {static_cast<uint32_t>(SHT_SYMTAB), static_cast<uint32_t>(SHT_DYNSYM)})
        for (int i = 0; i < h.e_shnum && !found; i++)
            if (sections[i].sh_type == kind)
                found = FindInTable(file, h, sections, sections[i], name, size, address);
    if (!found) {
        reason = path + ": holds no " + name + " (" + std::to_string(size) + " bytes)";
        return false;
    }
    for (int i = 0; i < h.e_phnum; i++) {
        const ElfProgramHeader& p = segments[i];
        // The lower bound is tested first, so the subtraction after it cannot wrap below zero.
        if (p.p_type != PT_LOAD || address < p.p_vaddr || address - p.p_vaddr >= p.p_memsz)
            continue;
        uint64_t into = address - p.p_vaddr;
        // A segment can be larger in memory than in the file, the rest being zero-filled at
        // loading. A block there has no bytes on disk to read or replace, so it is refused.
        if (into + size > p.p_filesz || p.p_offset + into + size > file.size()) break;
        // For example, a segment at address 0x4000 and file offset 0x3000 puts address 0x4120 at
        // offset 0x3120.
        offset = static_cast<long>(p.p_offset + into);
        return true;
    }
    reason = path + ": " + name + " lies in no loaded part of the file";
    return false;
}

} // namespace

bool ProgramFileBlock(const std::string& hostPath, const std::string& name, size_t size,
                      long& offset, std::string& reason) {
    std::vector<char> file;
    if (!ReadWhole(hostPath, file, reason)) return false;
    return ReadBlockOffset(file, hostPath, name, size, offset, reason);
}

bool CopyProgramBlocks(const std::string& from, const std::string& to, const std::string* names,
                       int count, size_t size, std::string& reason) {
    std::vector<char> source, target;
    // Both files are read and every block is located in both before the target is opened for
    // writing, so a missing name leaves the target untouched.
    if (!ReadWhole(from, source, reason) || !ReadWhole(to, target, reason)) return false;
    std::vector<long> places(static_cast<size_t>(count));
    std::vector<std::string> blocks;
    for (int i = 0; i < count; i++) {
        long at = 0;
        if (!ReadBlockOffset(source, from, names[i], size, at, reason)) return false;
        blocks.emplace_back(source.data() + at, size);
        if (!ReadBlockOffset(target, to, names[i], size, places[static_cast<size_t>(i)], reason))
            return false;
    }
    // Opened without truncating or creating: only the blocks' bytes are replaced, and the file
    // keeps its length.
    int fd = open(to.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = to + ": " + std::strerror(errno);
        return false;
    }
    bool fine = true;
    for (int i = 0; i < count && fine; i++) {
        const std::string& block = blocks[static_cast<size_t>(i)];
        // A short write counts as a failure and ends the loop.
        fine = pwrite(fd, block.data(), block.size(), places[static_cast<size_t>(i)]) ==
               static_cast<ssize_t>(block.size());
    }
    // Success is reported only after the system has been told to put the data on disk.
    if (fine) fine = fsync(fd) == 0;
    if (!fine) reason = to + ": " + std::strerror(errno);
    // The file is closed in either case, but an error here is reported only when nothing failed
    // earlier, so the first reason is kept.
    if (close(fd) != 0 && fine) {
        reason = to + ": " + std::strerror(errno);
        fine = false;
    }
    return fine;
}
