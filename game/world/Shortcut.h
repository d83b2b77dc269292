#pragma once
// A shortcut slot: an item or a magic the player can use with one button.
// Ten common slots are shared by the whole game; every character has ten
// personal ones.

#include <cstdint>

class CFileStream;
class CNamedNode;
class CItemData;
class CMagicData;
class CMessageWindow;

inline constexpr int kShortcutCount = 10;

class CShortcut {
 public:
  enum Kind { kEmpty = 0, kItem = 1, kMagic = 2 };

  void Clear();
  void SetItem(CItemData* item);
  void SetMagic(CMagicData* magic);

  // 8 bytes: kind, then the record's id (0 without a record).
  bool Write(CFileStream& stream) const;
  // Kind and id; the id is looked up in the item table (kind 1) or the magic
  // table (kind 2). Any other kind, id 0 and an unknown id leave the slot
  // without a record, the kind kept as stored.
  bool Read(CFileStream& stream);

  // The caption in the text colour: "-" when empty (any kind but item and
  // magic), else the item or magic term with the record's name in brackets
  // ("-" without a record) (game/ui/ShortcutMenu.cpp).
  void FormatShortcutName(CMessageWindow* window) const;
  // The slot's own menu at tile (x, y): use, reset or cancel. True when the
  // slot was used (game/ui/ShortcutMenu.cpp).
  bool RunSlotMenu(int x, int y);
  // Uses the record for the controlled character, its windows at tile
  // (x, y); false when empty, without a controlled character or refused
  // (game/world/ShortcutUse.cpp).
  bool Use(int x, int y);

  int GetKind() const { return kind_; }
  CNamedNode* GetRecord() const { return record_; }
  // A slot without a record counts as empty for use.
  bool IsEmpty() const { return kind_ == kEmpty || !record_; }

 private:
  std::int32_t kind_ = kEmpty;
  CNamedNode* record_ = nullptr;  // not owned
};

extern CShortcut g_CommonShortcuts[kShortcutCount];
