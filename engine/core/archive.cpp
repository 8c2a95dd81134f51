#include "engine/core/archive.h"

#include <cstring>

#include "engine/core/file_util.h"

void Archive::Serialize4(void* fourBytes) { Transfer(fourBytes, 4); }
void Archive::Serialize4(u32& value) { Serialize4(static_cast<void*>(&value)); }
void Archive::Serialize4(i32& value) { Serialize4(static_cast<void*>(&value)); }
void Archive::Serialize2(u16& value) { Transfer(&value, 2); }
void Archive::Serialize4(f32& value) { Serialize4(static_cast<void*>(&value)); }
void Archive::Serialize1(u8& value) { Transfer(&value, 1); }
void Archive::Serialize1(i8& value) { Transfer(&value, 1); }

void Archive::SerializeQuadTriple(void* block28) {
  u8* p = static_cast<u8*>(block28);
  SerializeQuad(p);
  SerializeTriple(p + 16);
}

void Archive::SerializeQuad(void* block16) {
  u8* p = static_cast<u8*>(block16);
  SerializeTriple(p);
  Serialize4(static_cast<void*>(p + 12));
}

// For 0x100000002 the words travel as 2, then 1. Writing rejoins the halves into the same value.
void Archive::Serialize64(u64& value) {
  u32 low = u32(value);
  i32 high = i32(u32(value >> 32));
  Serialize4(low);
  Serialize4(high);
  value = u64(low) | (u64(u32(high)) << 32);
}

void Archive::SerializeBool(bool& value) {
  u32 word = value ? 1 : 0;
  Serialize4(word);
  value = word != 0;
}

void Archive::SerializeTriple(void* block12) {
  u8* p = static_cast<u8*>(block12);
  for (int i = 0; i < 3; i++) Serialize4(static_cast<void*>(p + 4 * i));
}

void Archive::SerializeString(String& s) {
  i32 n = s.count;
  // A failed read can leave n at the string's old count, so IsGood is tested before n is used.
  Serialize4(n);
  if (IsWriting()) {
    if (n > 0) Transfer(s.data, n);
    return;
  }
  // A damaged file must not decide how much we allocate or read.
  if (!IsGood() || n < 0 || n > kMaxStringLength || !s.SetLength(n)) {
    s.SetLength(0);
    MarkFailed();
    return;
  }
  if (n > 0) Transfer(s.data, n);
  // A short read may have replaced only some characters, so the string is emptied rather than kept
  // half read.
  if (!IsGood()) {
    s.SetLength(0);
    return;
  }
  s.data[n] = '\0';
}

u32 Archive::Marker(u32 value) { return Value(value); }

u32 Archive::Value(u32 value) {
  u32 copy = value;
  Serialize4(copy);
  return copy;
}

u32 Archive::Marker(u32, u32 value) { return Value(value); }

void Archive::Nop(const void*) {}

bool Archive::IsGood() { return !failed; }

bool ModeReads(const char* mode) {
  return mode != nullptr && (std::strchr(mode, 'r') != nullptr || std::strchr(mode, 'R') != nullptr);
}

FileArchive::FileArchive(const char* path, const char* mode)
    : DirectionalArchive(!ModeReads(mode)), stream(nullptr) {
  // A fifo or folder in the file's place is refused, never waited on.
  if (path != nullptr && mode != nullptr) stream = OpenRegularFile(path, mode);
  if (stream == nullptr) MarkFailed();
}

FileArchive::FileArchive(std::FILE* s, bool isWriting) : DirectionalArchive(isWriting), stream(s) {
  if (stream == nullptr) MarkFailed();
}

FileArchive::~FileArchive() {
  if (stream != nullptr) std::fclose(stream);
}

// Clearing stream keeps the destructor from closing what the caller now owns; later transfers of
// one byte or more fail.
std::FILE* FileArchive::Release() {
  std::FILE* s = stream;
  stream = nullptr;
  return s;
}

void FileArchive::Transfer(void* p, int byteCount) {
  if (byteCount <= 0) return;
  if (stream == nullptr) {
    MarkFailed();
    return;
  }
  const std::size_t n = std::size_t(byteCount);
  // A short read leaves the rest of the destination as it was.
  const std::size_t done = writing ? std::fwrite(p, 1, n, stream) : std::fread(p, 1, n, stream);
  if (done != n) MarkFailed();
}
