/*
 * Tests the script archive at byte level, and the folder and file nodes it is read into. Payloads
 * are put together by hand with Append and compared with the writer's output, or damaged,
 * scrambled and given to ReadScriptArchive, which fills a root folder supplied by the test and
 * returns a result code. ReadPayload and WritePayload undo and apply the scrambling, so the tests
 * work on plain bytes. The last test leaves the archive aside and checks paths, sorting, name
 * comparison and ownership on the nodes themselves.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/core/FileStream.h"
#include "foundation/core/ScramblerConstants.h"
#include "script/runtime/EntryNameCompare.h"
#include "script/runtime/ScriptArchive.h"
#include "script/runtime/ScriptFolder.h"
#include "script/runtime/SourceFile.h"
#include "support/TempDir.h"
#include "tools/lib/ScriptArchiveWriter.h"

namespace {

using Bytes = std::vector<unsigned char>;

const char* const kTitle = "勇者の旅";

void Append(Bytes& bytes, std::int32_t word) {
  // Low byte first, so 201 becomes C9 00 00 00. The cast to unsigned makes the shift well defined
  // for negative values: -1 gives four bytes FF.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(word) >> (8 * i)));
}
void Append(Bytes& bytes, const std::string& text) {
  // The stored length leaves out the closing NUL: "E" becomes 01 00 00 00 45 00.
  Append(bytes, static_cast<std::int32_t>(text.size()));
  bytes.insert(bytes.end(), text.begin(), text.end());
  bytes.push_back(0);
}

// The unscrambled contents of an archive.
Bytes ReadPayload(const std::string& path, const char* title) {
  CFileStream stream;
  EXPECT_TRUE(stream.Open(path.c_str(), false));
  EXPECT_TRUE(stream.Unscramble(title));
  Bytes bytes(static_cast<std::size_t>(stream.GetRemaining()));
  // A payload may be empty, and then there is nothing to read.
  if (!bytes.empty()) {
    EXPECT_TRUE(stream.Read(bytes.data(), static_cast<int>(bytes.size())));
  }
  return bytes;
}

// A payload scrambled as an archive would be, so that it passes the kind check.
void WritePayload(const std::string& path, const Bytes& bytes, const char* title) {
  CFileStream stream;
  ASSERT_TRUE(stream.Open(path.c_str(), true));
  ASSERT_TRUE(stream.Write(bytes.data(), static_cast<int>(bytes.size())));
  ASSERT_TRUE(stream.SaveScrambled(title));
  stream.Close();
}

// Scripts { E } with the given text.
CScriptFolder* OneFileTree(const std::string& text) {
  // The caller owns the returned root; the file belongs to it once added and goes with it.
  auto* root = new CScriptFolder(nullptr, "Scripts");
  auto* file = static_cast<CSourceFile*>(root->NewFile("E"));
  file->SetText(text.data(), static_cast<std::int32_t>(text.size()));
  root->AddFile(file);
  return root;
}

// The golden payload of Scripts { E } up to E's length word.
Bytes GoldenPrefix() {
  // After the version come the root folder's fields: a flag for a following sibling, its name, its
  // path, a flag for subfolders and one for files. Then the file begins with its own sibling flag
  // and its name. Tests append a length and text of their choice.
  Bytes b;
  Append(b, 201);
  Append(b, 0);
  Append(b, std::string("Scripts"));
  Append(b, std::string("Scripts"));
  Append(b, 0);
  Append(b, 1);
  Append(b, 0);
  Append(b, std::string("E"));
  return b;
}

TEST(ScriptArchive, GoldenPayload) {
  TempDir dir;
  CScriptFolder* empty = OneFileTree("");
  ASSERT_TRUE(WriteScriptArchiveTree(empty, kTitle, dir.File("empty.dat")));
  delete empty;
  // The fixed bytes keep writer and reader from changing the format together unnoticed. E has
  // length 0, and the payload ends right after that word: an empty text has no NUL of its own.
  const Bytes expected = {0xC9, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 'S', 'c', 'r', 'i', 'p', 't', 's', 0,
                          7,    0, 0, 0, 'S', 'c', 'r', 'i', 'p', 't', 's', 0, 0, 0, 0, 0, 1, 0, 0, 0,
                          0,    0, 0, 0, 1, 0, 0, 0, 'E', 0, 0, 0, 0, 0};
  ASSERT_EQ(expected.size(), 54u);
  EXPECT_EQ(ReadPayload(dir.File("empty.dat"), kTitle), expected);

  CScriptFolder* ab = OneFileTree("ab");
  ASSERT_TRUE(WriteScriptArchiveTree(ab, kTitle, dir.File("ab.dat")));
  delete ab;
  Bytes withText = GoldenPrefix();
  Append(withText, 2);
  // The text is masked byte by byte according to its position, in addition to the scrambling of
  // the whole file. It therefore still looks masked after ReadPayload, while the NUL behind it is
  // stored plain.
  withText.push_back('a' ^ scrambler::ScriptTextMask(0));
  withText.push_back('b' ^ scrambler::ScriptTextMask(1));
  withText.push_back(0);
  EXPECT_EQ(ReadPayload(dir.File("ab.dat"), kTitle), withText);

  // The writer refuses an empty root name.
  CScriptFolder nameless(nullptr, "");
  EXPECT_FALSE(WriteScriptArchiveTree(&nameless, kTitle, dir.File("nameless.dat")));
}

TEST(ScriptArchive, RoundTripKeepsOrderNamesPathsAndTexts) {
  TempDir dir;
  auto* root = new CScriptFolder(nullptr, "Scripts");
  auto* town = root->NewSubFolder("Town");
  root->AddSubFolder(town);
  root->AddSubFolder(root->NewSubFolder("Cave"));
  auto* inn = static_cast<CSourceFile*>(town->NewFile("Inn"));
  // 12 counts bytes and not characters: 8 for the first line with its line end, and two bytes for
  // each of the two characters after it.
  inn->SetText("int n;\r\n表示", 12);
  town->AddFile(inn);
  auto* empty = static_cast<CSourceFile*>(root->NewFile("Main"));
  empty->SetText("", 0);
  root->AddFile(empty);
  ASSERT_TRUE(WriteScriptArchiveTree(root, kTitle, dir.File("a.dat")));
  delete root;

  // The root starts without a name; its name and path come from the archive.
  CScriptFolder read(nullptr, "");
  ASSERT_EQ(ReadScriptArchive(dir.File("a.dat").c_str(), kTitle, &read), ArchiveResult::Ok);
  EXPECT_STREQ(read.GetFolderPath().GetText(), "Scripts");
  CScriptFolderNode* first = read.GetFirstFolder();
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->GetName().GetText(), "Town");  // stored order, not sorted
  EXPECT_STREQ(first->GetFolderPath().GetText(), "Scripts\\Town");
  ASSERT_NE(first->GetNextSibling(), nullptr);
  EXPECT_STREQ(first->GetNextSibling()->GetName().GetText(), "Cave");
  auto* readInn = static_cast<CSourceFile*>(first->GetFirstFile());
  ASSERT_NE(readInn, nullptr);
  EXPECT_STREQ(readInn->GetPath().GetText(), "Scripts\\Town\\Inn");
  EXPECT_EQ(readInn->GetTextLength(), 12);
  // Compares 13 bytes, so that the NUL behind the 12 bytes of text is checked too.
  EXPECT_EQ(std::memcmp(readInn->GetText(), "int n;\r\n表示", 13), 0);
  auto* readMain = static_cast<CSourceFile*>(read.GetFirstFile());
  ASSERT_NE(readMain, nullptr);
  EXPECT_EQ(readMain->GetTextLength(), 0);
  EXPECT_STREQ(readMain->GetText(), "");
}

TEST(ScriptArchive, RefusesWrongVersionKindMissingAndDamagedFiles) {
  TempDir dir;
  CScriptFolder* tree = OneFileTree("ab");
  ASSERT_TRUE(WriteScriptArchiveTree(tree, kTitle, dir.File("good.dat")));
  delete tree;
  const Bytes good = ReadPayload(dir.File("good.dat"), kTitle);

  struct Case {
    std::string what;
    Bytes payload;  // empty: use the file as it is
    const char* title;
    ArchiveResult expected;
  };
  std::vector<Case> cases;
  for (std::int32_t version : {200, 202}) {
    Bytes b = good;
    // Only the low byte of the version word changes, which is enough for 200 and 202.
    b[0] = static_cast<unsigned char>(version);
    cases.push_back({std::string("version ") + std::to_string(version), b, kTitle, ArchiveResult::WrongVersion});
  }
  // Three bytes follow the length word. A negative and a huge length are plainly wrong; 3 is the
  // close case, as the text would fit but its NUL would not.
  for (std::int32_t length : {-1, 0x7FFFFFFF, 3}) {
    Bytes b = GoldenPrefix();
    Append(b, length);
    b.insert(b.end(), {1, 2, 0});
    cases.push_back({std::string("text length ") + std::to_string(length), b, kTitle, ArchiveResult::Damaged});
  }
  // Covers each shorter length, including 0 and cuts inside the version word. These count as
  // damaged too, and not as a wrong version.
  for (std::size_t cut = 0; cut < good.size(); ++cut) {
    cases.push_back({std::string("cut at ") + std::to_string(cut), Bytes(good.begin(), good.begin() + cut), kTitle,
                     ArchiveResult::Damaged});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = dir.File("case.dat");
    WritePayload(path, c.payload, kTitle);
    // A fresh root for each case, so that nothing read before a failure reaches the next one.
    CScriptFolder root(nullptr, "");
    EXPECT_EQ(ReadScriptArchive(path.c_str(), c.title, &root), c.expected);
  }
  CScriptFolder root(nullptr, "");
  // The file is intact here and only the title differs, which makes it the wrong kind and not
  // damaged.
  EXPECT_EQ(ReadScriptArchive(dir.File("good.dat").c_str(), "another title", &root), ArchiveResult::WrongKind);
  CScriptFolder none(nullptr, "");
  EXPECT_EQ(ReadScriptArchive(dir.File("missing.dat").c_str(), kTitle, &none), ArchiveResult::CannotRead);

  EXPECT_STREQ(ArchiveResultText(ArchiveResult::WrongVersion),
               "\"Script.dat\": スクリプトデータファイルのバージョンが違います。");
  EXPECT_STREQ(ArchiveResultText(ArchiveResult::WrongKind),
               "\"Script.dat\": Lumox II スクリプトデータファイルではありません。");
  // Damaged and unreadable files are told apart by the result code, but show the user the same
  // text.
  EXPECT_STREQ(ArchiveResultText(ArchiveResult::Damaged), "\"Script.dat\": スクリプトを読み込めません。");
  EXPECT_STREQ(ArchiveResultText(ArchiveResult::CannotRead), "\"Script.dat\": スクリプトを読み込めません。");
}

TEST(ScriptArchive, DeepNestingIsDamagedAndManySiblingsLoad) {
  TempDir dir;
  Bytes deep;
  Append(deep, 201);
  const int kDepth = 100000;
  // One level takes 20 bytes: 4 for the sibling flag, 6 each for name and path, and 4 for the flag
  // that announces a subfolder. A reader that called itself for each level would go 100000 calls
  // deep; it must give up with Damaged instead. The data also ends with an announced folder that
  // never comes.
  for (int i = 0; i < kDepth; ++i) {
    Append(deep, 0);
    Append(deep, std::string("a"));
    Append(deep, std::string("p"));
    Append(deep, 1);
  }
  WritePayload(dir.File("deep.dat"), deep, kTitle);
  CScriptFolder deepRoot(nullptr, "");
  EXPECT_EQ(ReadScriptArchive(dir.File("deep.dat").c_str(), kTitle, &deepRoot), ArchiveResult::Damaged);

  Bytes wide;
  Append(wide, 201);
  Append(wide, 0);
  Append(wide, std::string("Scripts"));
  Append(wide, std::string("Scripts"));
  Append(wide, 0);
  Append(wide, 1);
  const int kFiles = 10000;
  for (int i = 0; i < kFiles; ++i) {
    // The flag is 1 while another file follows and 0 for the last one, so it alone ends the list.
    // The names run from F0 to F9999, and each file is empty and ends with its length word.
    Append(wide, i + 1 < kFiles ? 1 : 0);
    std::string name = std::to_string(i);
    name.insert(name.begin(), 'F');
    Append(wide, name);
    Append(wide, 0);
  }
  WritePayload(dir.File("wide.dat"), wide, kTitle);
  CScriptFolder wideRoot(nullptr, "");
  ASSERT_EQ(ReadScriptArchive(dir.File("wide.dat").c_str(), kTitle, &wideRoot), ArchiveResult::Ok);
  EXPECT_EQ(CListNode::Count(wideRoot.GetFirstFile()), kFiles);
}

// Counts the entries alive, to see that destroying a root destroys each once.
int g_AliveEntries = 0;
class CCountedFile : public CScriptFileNode {
 public:
  CCountedFile(CScriptFolderNode* parent, const char* name) : CScriptFileNode(parent, name) { ++g_AliveEntries; }
  ~CCountedFile() override { --g_AliveEntries; }
};
class CCountedFolder : public CScriptFolderNode {
 public:
  CCountedFolder(CScriptFolderNode* parent, const char* name) : CScriptFolderNode(parent, name) { ++g_AliveEntries; }
  ~CCountedFolder() override { --g_AliveEntries; }
  // Both factories are overridden, so that children made through a base pointer are counted as
  // well.
  CScriptFolderNode* NewSubFolder(const char* name) override { return new CCountedFolder(this, name); }
  CScriptFileNode* NewFile(const char* name) override { return new CCountedFile(this, name); }
};

TEST(ScriptTreeNodes, PathsOrderStoredPathsAndOwnership) {
  CScriptFolderNode root(nullptr, "Scripts");
  CScriptFolderNode* town = root.NewSubFolder("Town");
  root.AddSubFolder(town);
  CScriptFileNode* inn = town->NewFile("Inn");
  town->AddFile(inn);
  // A path is the parent's path, a backslash and the name; the root's path is just its name.
  EXPECT_STREQ(root.GetFolderPath().GetText(), "Scripts");
  EXPECT_STREQ(town->GetFolderPath().GetText(), "Scripts\\Town");
  EXPECT_STREQ(inn->GetPath().GetText(), "Scripts\\Town\\Inn");

  for (const char* name : {"b", "A", "c"}) root.AddFile(root.NewFile(name));
  root.SortEntries();
  std::string order;
  for (CScriptFileNode* f = root.GetFirstFile(); f != nullptr; f = f->GetNextSibling()) order += f->GetName().GetText();
  EXPECT_EQ(order, "Abc");

  struct NameCase {
    const char* a;
    const char* b;
    int sign;
  };
  // Case is ignored for full-width letters too, and a shorter name comes before a longer one that
  // starts with it. The pair "_x" and "a" shows that letters are compared in lower case: '_' is
  // 0x5F, below 'a' (0x61) but above 'A' (0x41).
  const NameCase names[] = {{"abc", "ABC", 0},     {"_x", "a", -1},          {"Ａｂ", "ａＢ", 0},
                            {"ａ", "ｂ", -1},      {"ab", "abc", -1},        {"表", "表", 0},
                            {"Ｚ", "ｚ", 0},        {"b", "A", 1}};
  for (const NameCase& n : names) {
    SCOPED_TRACE(std::string(n.a) + " " + n.b);
    int result = CompareEntryNames(n.a, n.b);
    // Reduces the result to -1, 0 or 1, since only its sign matters: -5 gives 0 - 1 = -1.
    EXPECT_EQ((result > 0) - (result < 0), n.sign);
  }

  // A stored path replaces the one built at construction.
  TempDir dir;
  {
    CFileStream out;
    ASSERT_TRUE(out.Open(dir.File("f.bin").c_str(), true));
    // Writes the three fields in the order LoadFields reads them: an int, the name and the path.
    ASSERT_TRUE(out.WriteInt(0));
    ASSERT_TRUE(CString("Town").Save(out));
    ASSERT_TRUE(CString("Elsewhere\\Town").Save(out));
    out.Close();
  }
  CFileStream in;
  ASSERT_TRUE(in.Open(dir.File("f.bin").c_str(), false));
  // Gets root as its parent but is not added to it. It lives on the stack, so root must not own
  // it. Until LoadFields runs, its name is x.
  CScriptFolderNode loaded(&root, "x");
  ASSERT_TRUE(loaded.LoadFields(in));
  EXPECT_STREQ(loaded.GetName().GetText(), "Town");
  EXPECT_STREQ(loaded.GetFolderPath().GetText(), "Elsewhere\\Town");

  g_AliveEntries = 0;
  auto* counted = new CCountedFolder(nullptr, "Scripts");
  for (int i = 0; i < 2; ++i) {
    CScriptFolderNode* sub = counted->NewSubFolder((std::string("S") + std::to_string(i)).c_str());
    counted->AddSubFolder(sub);
    for (int j = 0; j < 3; ++j) sub->AddFile(sub->NewFile((std::string("F") + std::to_string(j)).c_str()));
  }
  // The root, 2 folders and 2 times 3 files make 9. Deleting the root must end at exactly 0: an
  // entry left out would keep the count above it, and one destroyed twice would push it below.
  EXPECT_EQ(g_AliveEntries, 9);
  delete counted;
  EXPECT_EQ(g_AliveEntries, 0);
}

}  // namespace
