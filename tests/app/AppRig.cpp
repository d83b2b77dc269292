/*
 * Runs the whole program inside a test: it writes scenario files, feeds keys, watches pictures and
 * keeps a trace of events. SetUp installs the hooks and a stub script binding that must be in
 * place before Run calls WinMain. During the run the input feeder counts polls and sends the keys
 * due, while the hooks for pictures, world calls and message boxes feed the trace. TearDown
 * removes the hooks first and then clears what a run left behind.
 */
#include "AppRig.h"

#include "BoxGlyphs.h"
#include "ScriptedScenario.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/GameFlow.h"
#include "app/Startup.h"
#include "builtins/BitmapSlots.h"
#include "foundation/core/FileStream.h"
#include "foundation/core/FlowExceptions.h"
#include "foundation/core/Random.h"
#include "foundation/core/ScramblerConstants.h"
#include "foundation/graphics/PictureAhead.h"
#include "foundation/platform/Cursor.h"
#include "foundation/platform/Display.h"
#include "foundation/platform/FontFactory.h"
#include "foundation/platform/FontGlyphSource.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/FullScreen.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/InstanceLock.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/MessageBox.h"
#include "foundation/platform/MessagePump.h"
#include "foundation/platform/ShutdownEntry.h"
#include "game/kit/GameFonts.h"
#include "game/kit/WindowWatch.h"
#include "game/saves/GlobalData.h"
#include "game/world/WorldCalls.h"
#include "scenario/ChipRecords.h"
#include "scenario/Map.h"
#include "scenario/MapElement.h"
#include "scenario/Scenario.h"
#include "scenario/SmallRecords.h"
#include "script/runtime/ScriptFunction.h"
#include "tools/lib/DemoScenario.h"
#include "tools/lib/ScenarioWriter.h"

namespace fs = std::filesystem;

namespace {

// Chains the groups in the order of the ids; an empty list gives null.
CGroupData* FixtureGroups(const std::vector<int>& ids) {
  CGroupData* head = nullptr;
  CGroupData* last = nullptr;
  for (int id : ids) {
    auto* group = new CGroupData();
    group->SetId(id);
    group->SetName("group");
    if (last) last->SetNext(group);
    else head = group;
    last = group;
  }
  return head;
}

constexpr const char* kOtherKey = "NOT-THE-RIGHT-KEY-AT-ALL";

}  // namespace

// The folders are made before the files that go into them. A failed build or write is recorded as
// a test failure without stopping, and the folder's path comes back with a closing slash.
std::string WriteFixture(const TempDir& dir, const FixtureScenario& s) {
  fs::path root = dir.Path() / s.folder;
  for (const std::string& sub : {s.dataName, s.mapName, s.soundName}) fs::create_directories(root / sub);
  ScenarioHeader header;
  header.title = s.title;
  header.version = s.version;
  header.caption = s.caption;
  header.info1 = "info one";
  header.info2 = "info two";
  header.startMap = s.startMap;
  header.titleFunction = s.titleFunction;
  header.saveSlots = 3;
  header.titleMusic.clear();
  header.gameOverMusic.clear();
  for (std::string& sound : header.systemSounds) sound.clear();
  header.fontName = "IPAGothic";
  ScenarioTables tables;
  CSurfaceData* surface = GrassSurface();
  tables.Set(ScenarioTable::Surfaces, surface);
  if (!s.groupIds.empty()) tables.Set(ScenarioTable::Groups, FixtureGroups(s.groupIds));
  Bytes payload;
  std::string reason;
  EXPECT_TRUE(BuildScenarioPayload(header, tables, payload, &reason)) << reason;
  std::string main = (root / "Main.lx2").string();
  // The payload is the same either way; otherKey changes just how the file is scrambled.
  EXPECT_TRUE(s.otherKey ? WriteScrambledFile(main, payload, kOtherKey) : WriteScenarioFile(main, payload));
  for (const FixtureMap& m : s.maps) {
    MapHeader map;
    map.name = m.file;
    map.mapFunction = m.mapFunction;
    map.version = m.version;
    map.width = map.height = 2;
    std::vector<CMapCell*> columns;
    // The first two arguments run through (0,0), (1,0), (0,1) and (1,1), which fills the 2 by 2
    // map. The cells share the one surface that is also in the tables.
    for (int i = 0; i < 4; ++i) columns.push_back(new CMapCell(i % 2, i / 2, 0, 1, surface, 0));
    Bytes bytes;
    EXPECT_TRUE(BuildMapPayload(map, columns, bytes, &reason)) << reason;
    // The payload holds the map as bytes by now, so the cells are no longer needed.
    for (CMapCell* column : columns) delete column;
    std::string path = (root / s.mapName / m.file).string();
    EXPECT_TRUE(m.otherKey ? WriteScrambledFile(path, bytes, kOtherKey) : WriteMapFile(path, bytes));
  }
  std::string folder = root.string();
  if (folder.back() != '/') folder += '/';
  return folder;
}

// The key goes through SDL's event queue, as a real one would. The event names its window, so
// without a main window nothing is sent.
void SendKeyToGame(SDL_Scancode code, bool down) {
  if (!g_MainWindow) return;
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.scancode = code;
  event.key.keysym.sym = SDL_GetKeyFromScancode(code);
  event.key.windowID = SDL_GetWindowID(g_MainWindow->GetSdlWindow());
  SDL_PushEvent(&event);
}

void CloseGame() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

void CloseRunawayGame() { CloseGame(); }

// Each pixel is xored in before the multiplication, so the order of the pixels counts. The mask
// leaves out the top byte: pictures that differ there alone get the same checksum. The size is not
// hashed, so a comparison that depends on it has to check it separately.
std::uint64_t PictureChecksumOf(const CDib& picture) {
  std::uint64_t hash = 1469598103934665603ull;
  const std::uint32_t* pixels = picture.Pixels();
  for (int i = 0; i < picture.GetWidth() * picture.GetHeight(); ++i) hash = (hash ^ (pixels[i] & 0xFFFFFF)) * 1099511628211ull;
  return hash;
}

int DifferingPixels(const CDib& a, const CDib& b) {
  // Pictures of unlike size count as wholly different: 640 by 480 against 320 by 240 gives 307200,
  // the larger area.
  if (!a.HasSize(b.GetWidth(), b.GetHeight())) return std::max(a.GetWidth() * a.GetHeight(), b.GetWidth() * b.GetHeight());
  int differing = 0;
  for (int y = 0; y < a.GetHeight(); ++y) {
    for (int x = 0; x < a.GetWidth(); ++x) differing += (a.Row(y)[x] & 0xFFFFFF) != (b.Row(y)[x] & 0xFFFFFF);
  }
  return differing;
}

// Copies the pixels, so the kept picture stays as it was when the source is drawn on again.
void KeepPicture(const CDib& picture, CDib& kept) {
  kept.Create(picture.GetWidth(), picture.GetHeight());
  picture.PlainStamp(&kept, 0, 0, 0, 0, picture.GetWidth(), picture.GetHeight());
}

std::vector<std::string> ListFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), folder).string());
  }
  // Directory iteration has no fixed order; sorting makes two listings comparable.
  std::sort(names.begin(), names.end());
  return names;
}

// Deleting a null pointer does nothing, so this also serves a start-up that stopped before it had
// made a scenario, map or font. Clearing those pointers keeps a later run from finding deleted
// objects.
void ClearAfterShutdown() {
  DropPicturesAhead();
  delete g_MainWindow;
  delete g_Scenario;
  g_Scenario = nullptr;
  delete g_Map;
  g_Map = nullptr;
  delete g_GameFont;
  g_GameFont = nullptr;
  FreeTextFont();
  DeleteCurrentCallFrame();
}

// Sorted again so that the result compares directly with what ListFiles returns.
std::vector<std::string> ListWithFiles(std::vector<std::string> before, const std::vector<std::string>& added) {
  before.insert(before.end(), added.begin(), added.end());
  std::sort(before.begin(), before.end());
  return before;
}

// Taps the keys 3 polls apart and returns the poll of the last tap. At poll 10, with polls 5 and
// three codes, the taps fall on 15, 18 and 21, and 21 is returned.
int AppTest::TapInTurn(int polls, const std::vector<SDL_Scancode>& codes) {
  int at = polls_ + polls;
  for (SDL_Scancode code : codes) {
    keys_.Tap(at, code);
    at += 3;
  }
  return at - 3;
}

void AppTest::PassTheBuiltInTitle(bool toNewGame) {
  TapAfter(5, SDL_SCANCODE_Z);
  if (!toNewGame) return;
  TapAfter(20, SDL_SCANCODE_UP);
  TapAfter(30, SDL_SCANCODE_Z);
}

// Polls are counted even while there is no main window, so key times include the start-up. A
// runawayPolls of 0 sets no limit; with 500, poll 501 is the first to ask the game to close, and
// each later poll with a window asks again.
void AppTest::FeedKeys(std::function<void()> eachPoll, int runawayPolls) {
  SetInputFeeder([this, eachPoll = std::move(eachPoll), runawayPolls](int) {
    ++polls_;
    if (!g_MainWindow) return;
    if (runawayPolls > 0 && polls_ > runawayPolls) {
      CloseRunawayGame();
      return;
    }
    // Runs before the keys are sent, so a key it schedules for the current poll still goes out in
    // this one.
    if (eachPoll) eachPoll();
    keys_.Send(polls_);
  });
}

// Key times count from the first ClearUseEvents call: a key for poll 10 is sent at poll 250 when
// that call comes at poll 240. The flag lives in the hook, so later calls schedule nothing. This
// takes over worldHook_, replacing a hook set before.
void AppTest::FeedKeysFromMapStart(std::vector<TimedKey> keys) {
  worldHook_ = [this, keys = std::move(keys), marked = false](const char* name) mutable {
    if (marked || std::string(name) != "ClearUseEvents") return;
    marked = true;
    for (const TimedKey& key : keys) keys_.At(polls_ + key.poll, key.code, key.down);
  };
  FeedKeys();
}

void AppTest::PlayCompiledScriptsWithBoxText() {
  // The empty binding brings back the program's own in place of the stubs from SetUp, so
  // functions_ is no longer consulted.
  SetScriptBinding({});
  SetFontMaker([](const CFontRequest&) { return new CBoxGlyphs(); });
}

// The binding keeps a reference to the seed, so the caller's variable must outlive the run; a
// changed value takes effect at the next map function.
std::string AppTest::WriteDemoToPlay(const std::uint32_t& seed) {
  const std::string folder = dir_.Path().string() + "/";
  // A fatal failure, so that no test plays a demo that is not all there.
  [&] {
    std::string reason;
    ASSERT_TRUE(WriteDemoScenario(dir_.Path().string(), &reason)) << reason;
  }();
  std::vector<unsigned char> config(16, 0);
  config[0] = 201;
  config[4] = 3;
  config[8] = 1;
  dir_.WriteBytes("Config.dat", config);
  PlayCompiledScriptsWithBoxText();
  CScriptBinding binding = ScriptBinding();
  // The capture copies the old function before the member is replaced, so the wrapper calls the
  // program's own and not itself. Reseeding before each map function makes its random numbers
  // repeatable.
  binding.runMapFunction = [&seed, run = binding.runMapFunction](const char* name) {
    SeedRandom(seed);
    return run(name);
  };
  SetScriptBinding(binding);
  SetSoundBackend(&sound_);
  return folder;
}

void AppTest::OnPresent(std::function<void(const CDib&)> look) {
  // This replaces the hook from SetUp and so must count the flips itself. It counts before the
  // look, so an entry traced from there already includes the current picture.
  SetPresentHook([this, look = std::move(look)](const CDib& picture) {
    ++flipRun_;
    ++flips_;
    look(picture);
  });
}

// Flips since the last entry are written first, as one entry: three flips and then a return of 0
// give "flips:3" and "return:0". Flips after the last entry stay out of the trace.
void AppTest::Trace(const std::string& entry) {
  if (flipRun_ > 0) {
    trace_.push_back("flips:" + std::to_string(flipRun_));
    flipRun_ = 0;
  }
  trace_.push_back(entry);
}

std::vector<std::string> AppTest::FlipRuns(bool withBoxes) const {
  std::vector<std::string> runs;
  for (const std::string& entry : trace_) {
    // A match at position 0 means that the entry starts with the prefix. Boxes lose their text
    // here, so a comparison does not depend on the wording.
    if (entry.rfind("flips:", 0) == 0) runs.push_back(entry);
    if (withBoxes && entry.rfind("box:", 0) == 0) runs.push_back("box");
  }
  return runs;
}

void AppTest::TracingSink::ShowError(const char* text) {
  // Traced before the box is passed on, so the entry precedes whatever the program does with the
  // answer.
  test_.Trace(std::string("box:") + text);
  test_.Boxes().ShowError(text);
}

bool AppTest::TracingSink::AskYesNo(const char* text) {
  test_.Trace(std::string("box:") + text);
  return test_.Boxes().AskYesNo(text);
}

void AppTest::TracingSink::WriteLine(const std::string& line) { test_.Boxes().WriteLine(line); }

void AppTest::SetUp() {
  HeadlessTest::SetUp();
  SetMessageBoxSink(&sink_);
  Boxes().Clear();
  runs_.clear();
  trace_.clear();
  flipRun_ = flips_ = 0;
  keys_.Clear();
  polls_ = 0;
  Clock().Set(100000.0);
  // The process id keeps test processes that run side by side from meeting the same instance lock.
  SetInstanceLockSuffix(("-app-" + std::to_string(getpid())).c_str());
  SetExeDirectoryForTests(exeDir_.Path().string() + "/");
  SetStartFolderForTests(dir_.Path().string() + "/");
  ResetFrameClock();
  ResetKeyboard();
  ResetFullScreenState();
  ResetFlowStateForTests();
  SetPresentHook([this](const CDib&) {
    ++flipRun_;
    ++flips_;
  });
  // Besides tracing two of the calls, this passes each one to worldHook_, which is looked up at
  // the call and may therefore be set later.
  SetWorldCallHook([this](const char* name) {
    std::string call = name;
    if (call == "ClearItemBoxes") Trace("reset");
    if (call == "SaveGlobalData") Trace(call);
    if (worldHook_) worldHook_(name);
  });
  CScriptBinding binding;
  binding.initScriptEngine = [] { return true; };
  // Stands in for the script engine with the test's functions_. An unknown name shows the error
  // box and gives false. A known one is counted and traced before it runs, so its own entries
  // follow it.
  auto run = [this](const char* name, const char* missing, const char* prefix) {
    auto it = functions_.find(name);
    if (it == functions_.end()) {
      ErrorBox(missing, name);
      return false;
    }
    ++runs_[name];
    Trace(prefix + std::string(name));
    it->second();
    return true;
  };
  binding.runFunction = [run](const char* name) { return run(name, "非 static 関数 '%s' が見つかりません。", ""); };
  binding.runMapFunction = [run](const char* name) { return run(name, "マップ関数 '%s' が見つかりません。", "map:"); };
  binding.exists = [] { return true; };
  binding.hasProgramVariables = [] { return true; };
  binding.initVariables = [] {};
  binding.freeVariables = [] {};
  binding.destroy = [] {};
  SetScriptBinding(binding);
}

void AppTest::TearDown() {
  // The hooks capture this test, so they go before the clean-up and cannot be called once it is
  // gone.
  SetPresentHook({});
  SetWorldCallHook({});
  SetInputFeeder({});
  SetWindowWatch({});
  SetFontMaker({});
  SetSoundBackend(nullptr);
  // The program's own binding tears down whatever a stopped start-up built.
  SetScriptBinding({});
  ScriptBinding().destroy();
  SetShutdownEntry({});
  SetStartupStepHook({});
  SetExeDirectoryForTests("");
  SetStartFolderForTests("");
  SetFpsLookSource({});
  // What a start-up that stopped early leaves behind, also the step it left
  // for the next picture and the pointer it hid, which a test that runs the
  // program again must not inherit.
  ClearAfterShutdown();
  RunAfterNextFlip({});
  ResetCursorCounter();
  ReleaseInstanceLock();
  ResetFullScreenState();
  HeadlessTest::TearDown();
}

// An exit by exception is told apart from a plain return: code 0 gives -1000 and code 2 gives
// -1002, while the trace keeps the code itself. Other exceptions pass through to the test.
int AppTest::Run(const std::string& commandLine) {
  int result;
  try {
    result = WinMain(nullptr, nullptr, commandLine.c_str(), 0);
  } catch (const ProgramExit& exit) {
    Trace("exit:" + std::to_string(exit.code));
    return -1000 - exit.code;
  }
  Trace("return:" + std::to_string(result));
  return result;
}
