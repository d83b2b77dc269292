/*
 * Pins down the byte format in which script variables are saved, and what a load does with damaged
 * input. The fixture builds a small tree of folders and files with variables of both save classes,
 * next to hand-written blocks that SaveVariables must reproduce exactly. Kind 2 selects the
 * globalsave variables and kind 1 the localsave ones. The reading tests first overwrite the cells,
 * then load an edited block and compare every value, because a load stores as it goes and keeps
 * what it stored before a mismatch.
 */
#include <functional>

#include "foundation/core/FileStream.h"
#include "foundation/core/FlowExceptions.h"
#include "foundation/core/Random.h"
#include "support/CaseNames.h"
#include "support/ProgramRig.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Takes the left side by value, so a chain of records is concatenated without changing the
// operands.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// A string record written by hand: length, text, NUL.
Bytes Record(std::uint8_t length, const char* text) {
  // The length is a little-endian 32-bit number that does not count the NUL. Only its low byte is
  // set, so a text may have at most 255 bytes.
  Bytes out{length, 0, 0, 0};
  for (const char* p = text; *p != '\0'; ++p) out.push_back(static_cast<unsigned char>(*p));
  out.push_back(0);
  return out;
}

// Scripts/Town/Inn holds "static globalsave int visits = 3;"; Scripts/Main
// sits beside Town. Program-wide: "globalsave int gold = 100;",
// "localsave double d = 1.5;", "globalsave string names[2] = {"ab"};".
class SavedBlockTest : public ProgramTest {
 public:
  // Every name record, in the order of the tree walk.
  const Bytes kNames = Record(7, "Scripts") + Record(4, "Town") + Record(3, "Inn") + Bytes{0x03, 0, 0, 0} +
                       Record(4, "Main");
  // A file's values follow its name record, and the program-wide values follow the marker. Here
  // 0x64 is gold = 100, and the last five bytes are the empty names[1]: a zero length and a NUL.
  // This initialiser uses kNames, which must stay declared before it.
  const Bytes kGlobalBlock = kNames + Record(0x13, "CSCRIPT_GLOBALSCOPE") + Bytes{0x64, 0, 0, 0} + Record(2, "ab") +
                            Bytes{0, 0, 0, 0, 0};
  // Names are written even where no variable of the class exists, so Inn is followed directly by
  // Main. The last eight bytes are 1.5 as a little-endian double.
  const Bytes kLocalBlock = Record(7, "Scripts") + Record(4, "Town") + Record(3, "Inn") + Record(4, "Main") +
                           Record(0x13, "CSCRIPT_GLOBALSCOPE") + Bytes{0, 0, 0, 0, 0, 0, 0xF8, 0x3F};

  void SetUp() override {
    ProgramTest::SetUp();
    CScriptFolder* root = script_->GetRootFolder();
    auto* town = static_cast<CScriptFolder*>(root->NewSubFolder("Town"));
    // NewSubFolder and NewFile only create the node; it joins the tree walk when it is set as the
    // first folder or file.
    root->SetFirstFolder(town);
    inn_ = static_cast<CSourceFile*>(town->NewFile("Inn"));
    town->SetFirstFile(inn_);
    auto* visits = new CVariable("visits", kTypeInt, nullptr, kScopeFile, kGlobalSave, nullptr);
    visits->AddInitialiser(IntC(3));
    inn_->AddFileVariable(visits, nullptr);
    gold_ = Global("gold", kTypeInt, kGlobalSave, {IntC(100)});
    d_ = Global("d", kTypeDouble, kLocalSave, {Dbl(1.5)});
    names_ = Global("names", kTypeString, kGlobalSave, {Str("ab")}, IntC(2));
    // A file variable is not among the program's globals, so it is checked by itself.
    // InitVariables comes last, once all initialisers are checked.
    ASSERT_TRUE(visits->Check());
    ASSERT_TRUE(CheckGlobals()) << TakeLog();
    script_->InitVariables();
  }

  Bytes Save(int kind, bool* written = nullptr) {
    CFileStream out;
    EXPECT_TRUE(out.Open(dir_.File("block").c_str(), true));
    bool ok = script_->SaveVariables(out, kind);
    if (written != nullptr) *written = ok;
    // Closed before reading back, so that everything written is in the file.
    out.Close();
    return dir_.ReadBytes("block");
  }
  // True when the block read; false when it threw CScriptLoadErrorHandler.
  bool Load(const Bytes& bytes, int kind = 2) {
    // The input has a file name of its own and so leaves the last saved block alone.
    dir_.WriteBytes("in", bytes);
    CFileStream in;
    EXPECT_TRUE(in.Open(dir_.File("in").c_str(), false));
    try {
      script_->LoadVariables(in, kind);
      return true;
    } catch (const CScriptLoadErrorHandler&) {
      return false;
    }
  }

  ScriptAddr Cell(CVariable* v) const { return script_->GetProgramTable()[v->GetSlot()]; }
  // visits is the only variable of Inn, so it has entry 0 of that file's table.
  ScriptAddr Visits() const { return inn_->GetFileVariableTable()[0]; }
  // Values that no block holds, so that what a load stored shows.
  void Scribble() {
    WriteScript<std::int32_t>(Visits(), -1);
    WriteScript<std::int32_t>(Cell(gold_), -1);
    WriteScript<double>(Cell(d_), 9.0);
    AssignStringCell(Cell(names_), "zz");
    // The elements of a string array lie 8 bytes apart.
    AssignStringCell(Cell(names_) + 8, "zz");
  }
  struct Values {
    int visits, gold;
    double d;
    std::string name0, name1;
    // Exact comparison is fine for d, since 1.5 and 9.0 have exact binary forms.
    bool operator==(const Values&) const = default;
  };
  Values Read() const {
    return {ReadScript<std::int32_t>(Visits()), ReadScript<std::int32_t>(Cell(gold_)), ReadScript<double>(Cell(d_)),
            ReadStringCell(Cell(names_)).GetText(), ReadStringCell(Cell(names_) + 8).GetText()};
  }

  TempDir dir_;
  CSourceFile* inn_ = nullptr;
  CVariable* gold_ = nullptr;
  CVariable* d_ = nullptr;
  CVariable* names_ = nullptr;
};

TEST_F(SavedBlockTest, GoldenBytesOfBothSaveClasses) {
  EXPECT_EQ(kGlobalBlock.size(), 82u);
  EXPECT_EQ(kLocalBlock.size(), 70u);
  bool written = false;
  EXPECT_EQ(Save(2, &written), kGlobalBlock);
  EXPECT_TRUE(written);
  EXPECT_EQ(Save(1), kLocalBlock);
}

TEST_F(SavedBlockTest, AFailingWriteIsReported) {
  CFileStream out;
  ASSERT_TRUE(out.Open(dir_.File("block").c_str(), true));
  SetFileFaults(FileFaults{3});
  EXPECT_FALSE(script_->SaveVariables(out, 2));
  // The faults are set globally, not on the stream, so they must be cleared before other tests use
  // files.
  SetFileFaults(FileFaults{});
}

// One damaged block: edit changes a copy of the golden block, reads tells whether the load returns
// without throwing, and the remaining fields give the values expected in the cells.
struct ReadCase {
  const char* change;
  std::function<void(Bytes&)> edit;
  bool reads;
  // What the load left: from the scribbled values (-1, -1, 9.0, "zz", "zz").
  int visits, gold;
  const char* name0;
};

// Lets the test framework print the case by its description instead of its raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.change; }

class SavedBlockReadTest : public SavedBlockTest, public ::testing::WithParamInterface<ReadCase> {};

// Offsets into the golden block of kind 2.
constexpr std::size_t kMainRecord = 33, kMarker = 42, kNameRecord = 70;

// The outcome shows how far the load got. With a wrong marker, visits is already 3, but gold keeps
// its scribbled -1.
TEST_P(SavedBlockReadTest, StoresValuesUntilAMismatch) {
  const ReadCase& c = GetParam();
  Bytes bytes = kGlobalBlock;
  c.edit(bytes);
  Scribble();
  EXPECT_EQ(Load(bytes), c.reads) << c.change;
  // d is not in a block of kind 2 and stays 9.0. names[1] becomes empty only when names[0] was
  // read too; otherwise it keeps "zz".
  Values expected{c.visits, c.gold, 9.0, c.name0, c.reads && std::string(c.name0) == "ab" ? "" : "zz"};
  EXPECT_EQ(Read(), expected) << c.change;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SavedBlockReadTest,
    ::testing::Values(
        ReadCase{"none", [](Bytes&) {}, true, 3, 100, "ab"},
        ReadCase{"folder name in other case", [](Bytes& b) { b[4] = 's'; }, true, 3, 100, "ab"},
        ReadCase{"file name Main2", [](Bytes& b) {
                   // Length and text grow together, so the record stays well formed and only the
                   // name differs. Offset 8 is the NUL, after 4 length bytes and "Main".
                   b[kMainRecord] = 5;
                   b.insert(b.begin() + kMainRecord + 8, '2');
                 }, false, 3, -1, "zz"},
        ReadCase{"wrong marker", [](Bytes& b) { b[kMarker + 4] = 'X'; }, false, 3, -1, "zz"},
        ReadCase{"marker in other case", [](Bytes& b) { b[kMarker + 5] = 's'; }, false, 3, -1, "zz"},
        ReadCase{"empty folder record", [](Bytes& b) {
                   // Removes the seven letters of "Scripts" and leaves a valid empty record of
                   // five bytes. It is refused before any value is stored.
                   b.erase(b.begin() + 4, b.begin() + 11);
                   b[0] = 0;
                 }, false, -1, -1, "zz"},
        ReadCase{"cut before the marker", [](Bytes& b) { b.resize(kMarker + 2); }, false, 3, -1, "zz"},
        ReadCase{"string length 0x7FFFFFFF", [](Bytes& b) {
                   // The largest positive length, in little-endian order. The load does not throw:
                   // gold is already stored, and both strings keep their old text.
                   b[kNameRecord] = 0xFF; b[kNameRecord + 1] = 0xFF; b[kNameRecord + 2] = 0xFF; b[kNameRecord + 3] = 0x7F;
                 }, true, 3, 100, "zz"},
        ReadCase{"string length -1", [](Bytes& b) {
                   b[kNameRecord] = 0xFF; b[kNameRecord + 1] = 0xFF; b[kNameRecord + 2] = 0xFF; b[kNameRecord + 3] = 0xFF;
                 }, true, 3, 100, "zz"},
        ReadCase{"cut inside the gold value", [](Bytes& b) { b.resize(kMarker + 24 + 2); }, true, 3, -1, "zz"}),
    [](const auto& info) { return CaseName(info.param.change); });

TEST_F(SavedBlockTest, RoundTripOfEachSaveClassLeavesTheOtherAlone) {
  // Gives the second element a text, so the round trip covers more than the empty string of the
  // golden block.
  AssignStringCell(Cell(names_) + 8, "second");
  Bytes global = Save(2), local = Save(1);
  // Scribbled once only: after the first load d is still 9.0, and the second load changes d alone.
  Scribble();
  EXPECT_TRUE(Load(global, 2));
  EXPECT_EQ(Read(), (Values{3, 100, 9.0, "ab", "second"}));
  EXPECT_TRUE(Load(local, 1));
  EXPECT_EQ(Read(), (Values{3, 100, 1.5, "ab", "second"}));
}

TEST_F(SavedBlockTest, ARootWithoutANameCanNeverBeReadBack) {
  // The cells made for the old tree are released before the root is replaced; InitVariables then
  // sets up those of the new tree.
  script_->FreeVariables();
  auto* root = new CScriptFolder(nullptr, "");
  auto* file = static_cast<CSourceFile*>(root->NewFile("Main"));
  root->SetFirstFile(file);
  script_->SetRootFolder(root);
  inn_ = nullptr;
  script_->InitVariables();
  Bytes block = Save(2);
  // An empty root name gives a record of a zero length and a NUL. The load refuses it just as it
  // does the edited block with an empty folder record.
  EXPECT_EQ(Bytes(block.begin(), block.begin() + 5), (Bytes{0, 0, 0, 0, 0}));
  EXPECT_FALSE(Load(block));
}

TEST_F(SavedBlockTest, RandomFlipsEitherReadOrThrow) {
  // A fixed seed makes every run flip the same bytes, so a failure can be repeated.
  SeedRandom(20261217);
  int read = 0, refused = 0;
  for (int i = 0; i < 1000; ++i) {
    Bytes bytes = kGlobalBlock;
    int flips = 1 + RandInt(3);
    // The mask is between 1 and 255, never 0, so each flip really changes its byte.
    for (int f = 0; f < flips; ++f) bytes[static_cast<std::size_t>(RandInt(static_cast<int>(bytes.size())))] ^= 1 + RandInt(255);
    try {
      dir_.WriteBytes("in", bytes);
      CFileStream in;
      ASSERT_TRUE(in.Open(dir_.File("in").c_str(), false));
      script_->LoadVariables(in, 2);
      ++read;
    } catch (const CScriptLoadErrorHandler&) {
      // Only this exception is an accepted refusal; another type would escape and fail the test.
      ++refused;
    }
  }
  EXPECT_EQ(read + refused, 1000);
  // Both outcomes must occur: a flip in the bytes of gold still reads, while one in the marker
  // text is refused.
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
