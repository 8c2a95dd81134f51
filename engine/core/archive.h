#pragma once
#include <cstdio>

#include "engine/core/array.h"
#include "engine/core/types.h"

// The one serializer of the game's files: a routine transfers a record by
// calling the same sequence of operations for reading and for writing, and
// the archive's direction decides whether values flow out of the fields or
// into them. Every multi-byte value travels in little-endian order.
//
// The virtual operations are declared in a fixed order that the adapters
// (the bit-packing and run-length archives) keep; they replace Transfer
// only. There is deliberately no virtual destructor.
//
// A short read or a failed write marks the archive; readers test IsGood to
// reject a damaged file.
class Archive {
 public:
  virtual bool IsWriting() = 0;

  // The 4-byte transfers share one implementation: raw bytes (the blocks),
  // unsigned words (64-bit low words, bools, counts, Value), signed words
  // (64-bit high words, string lengths) and floats.
  virtual void Serialize4(void* fourBytes);
  virtual void Serialize4(u32& value);
  virtual void Serialize4(i32& value);
  virtual void Serialize2(u16& value);
  virtual void Serialize4(f32& value);
  virtual void Serialize1(u8& value);
  virtual void Serialize1(i8& value);
  // 28 bytes: a 16-byte block, then a 12-byte one.
  virtual void SerializeQuadTriple(void* block28);
  // 16 bytes: a 12-byte block, then one 4-byte value.
  virtual void SerializeQuad(void* block16);
  // Low word first, then the high word.
  virtual void Serialize64(u64& value);
  // A 4-byte 0 or 1; read back as value != 0.
  virtual void SerializeBool(bool& value);
  virtual void SerializeTriple(void* block12);
  // A 4-byte length, then the characters. A length read back that is
  // negative, above kMaxStringLength or beyond the data left gives an empty
  // string and a failed archive.
  virtual void SerializeString(String& s);
  virtual void Transfer(void* p, int byteCount) = 0;
  virtual u32 Marker(u32 value);
  // The value when writing, what was read when reading.
  virtual u32 Value(u32 value);
  virtual u32 Marker(u32 ignored, u32 value);
  virtual void Nop(const void* ignored);
  // False once a read came up short, a write failed or a value read back
  // was rejected.
  virtual bool IsGood();

  // The element count through a 4-byte word, then the array resized to it.
  // A count read back above maxCount leaves the array alone and fails the
  // archive. Returns the count written or read.
  template <typename T>
  u32 SerializeArrayCount(Array<T>& array, u32 maxCount);

  void MarkFailed() { failed = true; }

  static constexpr i32 kMaxStringLength = 4096;

 protected:
  Archive() = default;
  ~Archive() = default;
  Archive(const Archive&) = default;
  Archive& operator=(const Archive&) = default;

  bool failed = false;
};

template <typename T>
u32 Archive::SerializeArrayCount(Array<T>& array, u32 maxCount) {
  u32 n = u32(array.count);
  Serialize4(n);
  if (!IsWriting() && n != u32(array.count)) {
    if (n > maxCount || n > 0x7FFFFFFFu || !array.Resize(i32(n))) MarkFailed();
  }
  return n;
}

// An archive that knows its direction.
class DirectionalArchive : public Archive {
 public:
  bool IsWriting() override { return writing != 0; }

 protected:
  explicit DirectionalArchive(bool isWriting) : writing(isWriting ? 1 : 0) {}
  ~DirectionalArchive() = default;

  u8 writing;  // 1 = writing
};

// True when an fopen mode reads: it holds "r" or "R".
bool ModeReads(const char* mode);

// Reads or writes a C file stream with fread/fwrite and closes the stream
// when destroyed.
class FileArchive : public DirectionalArchive {
 public:
  // Opens path with the fopen mode, as OpenRegularFile does; reads when the
  // mode reads.
  FileArchive(const char* path, const char* mode);
  // Takes over an open stream.
  FileArchive(std::FILE* stream, bool isWriting);
  ~FileArchive();
  FileArchive(const FileArchive&) = delete;
  FileArchive& operator=(const FileArchive&) = delete;

  bool IsOpen() const { return stream != nullptr; }
  // Hands the stream back without closing it (for TempFileWriter::Commit).
  std::FILE* Release();

  void Transfer(void* p, int byteCount) override;

 private:
  std::FILE* stream;
};
