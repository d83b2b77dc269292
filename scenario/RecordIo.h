#pragma once
// One description of a record's fields serves both directions: each record
// class lists its fields once in a Transfer(io) template, and the reader and
// the writer below walk that list. Load and Save therefore cannot drift
// apart in field order, which a round trip alone would not catch.

#include <cstdint>
#include <vector>

#include "foundation/core/CString.h"
#include "foundation/core/FileStream.h"
#include "foundation/core/SavableValues.h"
#include "foundation/core/IdRef.h"
#include "scenario/RecordList.h"

class CRecordReader {
 public:
  explicit CRecordReader(CFileStream& stream) : stream_(stream) {}
  static constexpr bool kReading = true;
  CFileStream& Stream() { return stream_; }

  bool Int(std::int32_t& v) { return stream_.ReadInt(v); }
  bool U32(std::uint32_t& v) {
    std::int32_t word = 0;
    if (!stream_.ReadInt(word)) return false;
    v = static_cast<std::uint32_t>(word);
    return true;
  }
  bool Float(float& v) { return stream_.ReadFloat(v); }
  bool Byte(std::uint8_t& v) { return stream_.Read(&v, 1); }
  bool Text(CString& v) { return v.Load(stream_); }
  bool Ref(CIdRef& v) { return v.Load(stream_); }
  bool Growth(CGrowthParam& v) { return v.Load(stream_); }
  template <class Node>
  bool List(CRecordList<Node>& v) { return v.Load(stream_); }

 private:
  CFileStream& stream_;
};

class CRecordWriter {
 public:
  explicit CRecordWriter(CFileStream& stream) : stream_(stream) {}
  static constexpr bool kReading = false;
  CFileStream& Stream() { return stream_; }

  bool Int(std::int32_t& v) { return stream_.WriteInt(v); }
  bool U32(std::uint32_t& v) { return stream_.WriteInt(static_cast<std::int32_t>(v)); }
  bool Float(float& v) { return stream_.WriteFloat(v); }
  bool Byte(std::uint8_t& v) { return stream_.Write(&v, 1); }
  bool Text(CString& v) { return v.Save(stream_); }
  bool Ref(CIdRef& v) { return v.Save(stream_); }
  bool Growth(CGrowthParam& v) { return v.Save(stream_); }
  template <class Node>
  bool List(CRecordList<Node>& v) { return v.Save(stream_); }

 private:
  CFileStream& stream_;
};

// The chip positions of a surface or object record: a count word, then that
// many (x, y) pairs, held as two arrays. Reading refuses a count that the
// bytes left cannot hold before anything is allocated. Writing gives the
// count the record's own rule computes (negative taken as 0), the held
// positions first and (0, 0) for any the record does not hold.
bool ReadChipPositions(CFileStream& stream, std::vector<std::int32_t>& xs, std::vector<std::int32_t>& ys);
bool WriteChipPositions(CFileStream& stream, std::int64_t count, const std::vector<std::int32_t>& xs,
                        const std::vector<std::int32_t>& ys);
