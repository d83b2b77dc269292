#pragma once
// An object that can store itself in a file and read itself back: the
// payload of the keyed registries (characters, item bags, factions, parties).

class CFileStream;

class CSavable {
 public:
  virtual ~CSavable() = default;
  // False at the first read or write that fails.
  virtual bool Load(CFileStream& stream) = 0;
  virtual bool Save(CFileStream& stream) = 0;
};
