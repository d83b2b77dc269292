/*
 * Ties each script-visible function name to the C++ body that runs it and to the types of its
 * result and parameters. The short type constants and Params exist so that a row fits on one line,
 * and the whole table is built at compile time. Nothing in a row's types is checked against its
 * body: the body picks its own ArgInt, ArgFloat or ReturnInt calls by position, so a signature and
 * its body must be changed together. Readers get the rows through GetBuiltinTable and take the
 * length from kBuiltinCount.
 */
#include "builtins/BuiltinTable.h"

#include "builtins/BuiltinBodies.h"

namespace {

using namespace builtins;

// Used below only as a result type, for bodies that write nothing to the return cell. A function
// without arguments has an empty Params(), not a void parameter.
constexpr ScriptType kV = kTypeVoid;
// Serves for memory blocks and for character handles alike. A handle is a 32-bit number that
// CreateChara returns through ReturnAddr, not a host pointer, so scripts can hold it in a void
// pointer and pass it back, as SetCharaName expects in its first parameter.
constexpr ScriptType kVP = PointerTo(kTypeVoid);
// Also carries yes/no answers, record ids, slot numbers and counts. Bodies read it with ArgInt and
// answer with ReturnInt, both of which use a 32-bit cell.
constexpr ScriptType kI = kTypeInt;
// Marks places where a body can hand back more than its one result, such as the two coordinates of
// GetCursorPos. The cell holds a 32-bit script address, and WriteOut is the helper that skips
// address 0.
constexpr ScriptType kIP = PointerTo(kTypeInt);
// Single precision, kept apart from kD because a cell is read as exactly the type the body names.
// GainCharaExp declares kF for its points and reads them with ArgFloat; declaring kD there without
// switching to ArgDouble would make the two disagree about the cell.
constexpr ScriptType kF = kTypeFloat;
// Double precision, used by the math rows except abs, which is int to int, and by Timer, GetFPS
// and FormDouble. Bodies pair it with ArgDouble and ReturnDouble.
constexpr ScriptType kD = kTypeDouble;
// Needed by a single row, modf, whose second parameter is an address for a double beside the
// double it returns.
constexpr ScriptType kDP = PointerTo(kTypeDouble);
// String cells do not go through the scalar Arg and Return templates. Bodies use ArgString and
// ReturnString, which call ReadStringCell and AssignStringCell, so changing a parameter between kS
// and a scalar type also means changing the helper that reads it.
constexpr ScriptType kS = kTypeString;
// Needed by a single row, InputString, which takes a string and the address of a string cell
// beside its int result.
constexpr ScriptType kSP = PointerTo(kTypeString);

// Packs a type list and its length into one fixed-size value, so that rows with different numbers
// of parameters share one struct. Params(kVP, kI, kF) gives those three types in places 0 to 2,
// value-initialised entries in places 3 to 10, and a count of 3. Readers must stop at the count,
// because the entries after it are filler. The order is the one by which bodies number their
// arguments, from 0.
template <typename... T>
constexpr CBuiltinParameters Params(T... types) {
  // Stops the build when a row has more parameters than the array can hold. StretchStamp already
  // uses all 11 places, so a twelfth parameter anywhere needs a larger kMaxBuiltinParameters,
  // which also enlarges every row.
  static_assert(sizeof...(T) <= kMaxBuiltinParameters);
  // The inner braces keep the types together as the array. Without them the count would be matched
  // to the next free array element whenever fewer than 11 types are given. The cast turns the
  // std::size_t from sizeof... into the int that the count field has.
  return CBuiltinParameters{{types...}, static_cast<int>(sizeof...(T))};
}

// The comment on each row is its number, which the golden list of the tests
// also carries.
constexpr CBuiltinRow kTable[] = {
    {"PeekAllMessage", kV, PeekAllMessageBody, Params()},  // 1
    {"ShowCompass", kV, ShowCompassBody, Params()},  // 2
    {"ShowMiniStatus", kV, ShowMiniStatusBody, Params()},  // 3
    {"ShowFPS", kV, ShowFPSBody, Params()},  // 4
    {"SyncFrame", kV, SyncFrameBody, Params()},  // 5
    {"FlipScreen", kV, FlipScreenBody, Params()},  // 6
    {"ResetFPS", kV, ResetFPSBody, Params()},  // 7
    {"malloc", kVP, mallocBody, Params(kI)},  // 8
    {"free", kV, freeBody, Params(kVP)},  // 9
    {"AllocArray2D", kVP, AllocArray2DBody, Params(kI, kI, kI)},  // 10
    {"FreeArray2D", kV, FreeArray2DBody, Params(kVP)},  // 11
    {"AllocArray3D", kVP, AllocArray3DBody, Params(kI, kI, kI, kI)},  // 12
    {"FreeArray3D", kV, FreeArray3DBody, Params(kVP)},  // 13
    {"SysDialog", kV, SysDialogBody, Params(kS)},  // 14
    {"YesNoDialog", kI, YesNoDialogBody, Params(kS)},  // 15
    {"PlaySound", kI, PlaySoundBody, Params(kS, kI)},  // 16
    {"PlayMusic", kI, PlayMusicBody, Params(kS, kI)},  // 17
    {"AWait", kV, AWaitBody, Params(kI)},  // 18
    {"Wait", kV, WaitBody, Params(kI)},  // 19
    {"Timer", kD, TimerBody, Params()},  // 20
    {"GetKey", kI, GetKeyBody, Params(kI)},  // 21
    {"GetJoy", kI, GetJoyBody, Params(kI)},  // 22
    {"SysButton", kI, SysButtonBody, Params(kI)},  // 23
    {"GetAxis", kI, GetAxisBody, Params(kI)},  // 24
    {"GetCursorPos", kV, GetCursorPosBody, Params(kIP, kIP)},  // 25
    {"ShowCursor", kV, ShowCursorBody, Params(kI)},  // 26
    {"InputString", kI, InputStringBody, Params(kS, kSP)},  // 27
    {"strlen", kI, strlenBody, Params(kS)},  // 28
    {"strcmp", kI, strcmpBody, Params(kS, kS)},  // 29
    {"stricmp", kI, stricmpBody, Params(kS, kS)},  // 30
    {"FormInt", kS, FormIntBody, Params(kS, kI)},  // 31
    {"FormFloat", kS, FormFloatBody, Params(kS, kF)},  // 32
    {"FormDouble", kS, FormDoubleBody, Params(kS, kD)},  // 33
    {"Randomize", kV, RandomizeBody, Params(kI)},  // 34
    {"Rand", kI, RandBody, Params(kI)},  // 35
    {"Rand2", kI, Rand2Body, Params(kI, kI)},  // 36
    {"FRand", kF, FRandBody, Params(kF)},  // 37
    {"FRand2", kF, FRand2Body, Params(kF, kF)},  // 38
    {"NewGame", kV, NewGameBody, Params()},  // 39
    {"LoadMenu", kV, LoadMenuBody, Params(kI, kI)},  // 40
    {"OptionMenu", kV, OptionMenuBody, Params(kI, kI)},  // 41
    {"ExitMapFunc", kV, ExitMapFuncBody, Params()},  // 42
    {"BackToTitle", kV, BackToTitleBody, Params()},  // 43
    {"ForceShutDown", kV, ForceShutDownBody, Params()},  // 44
    {"SetFPS", kV, SetFPSBody, Params(kI)},  // 45
    {"GetFPS", kD, GetFPSBody, Params()},  // 46
    {"CreateChara", kVP, CreateCharaBody, Params(kI, kI)},  // 47
    {"RegisterChara", kI, RegisterCharaBody, Params(kI, kVP)},  // 48
    {"GetRegistChara", kVP, GetRegistCharaBody, Params(kI)},  // 49
    {"SetCharaName", kV, SetCharaNameBody, Params(kVP, kS, kS)},  // 50
    {"SetCharaFace", kV, SetCharaFaceBody, Params(kVP, kI)},  // 51
    {"SetCharaGroup", kV, SetCharaGroupBody, Params(kVP, kI)},  // 52
    {"SetCharaParty", kV, SetCharaPartyBody, Params(kVP, kI)},  // 53
    {"GetCurrentChara", kVP, GetCurrentCharaBody, Params()},  // 54
    {"SetCurrentChara", kI, SetCurrentCharaBody, Params(kVP)},  // 55
    {"PutChara", kI, PutCharaBody, Params(kVP, kI, kI, kI, kI)},  // 56
    {"PutPlayer", kI, PutPlayerBody, Params()},  // 57
    {"RegisterParty", kI, RegisterPartyBody, Params(kI, kS)},  // 58
    {"SetMap", kV, SetMapBody, Params(kS)},  // 59
    {"SetGroupRelation", kI, SetGroupRelationBody, Params(kI, kI, kI, kI)},  // 60
    {"PutRandomChara", kI, PutRandomCharaBody, Params(kI, kI, kI, kI, kI, kI)},  // 61
    {"SetTransit", kV, SetTransitBody, Params(kI, kI, kI, kI)},  // 62
    {"TransitMap", kV, TransitMapBody, Params(kI, kI)},  // 63
    {"NormalProcess", kV, NormalProcessBody, Params(kI)},  // 64
    {"GameOver", kV, GameOverBody, Params()},  // 65
    {"FreezeChara", kV, FreezeCharaBody, Params(kVP, kI)},  // 66
    {"SpeakChara", kI, SpeakCharaBody, Params(kVP, kI)},  // 67
    {"InitShop", kV, InitShopBody, Params()},  // 68
    {"AddShopItem", kI, AddShopItemBody, Params(kI, kI, kI)},  // 69
    {"ExecuteShop", kI, ExecuteShopBody, Params(kS, kI, kI)},  // 70
    {"ExecuteInn", kI, ExecuteInnBody, Params(kS, kS, kI, kI, kI)},  // 71
    {"Investigate", kI, InvestigateBody, Params(kI, kI, kI, kI)},  // 72
    {"CheckPos2", kI, CheckPos2Body, Params(kI, kI)},  // 73
    {"CheckPos3", kI, CheckPos3Body, Params(kI, kI, kI)},  // 74
    {"CheckRect2", kI, CheckRect2Body, Params(kI, kI, kI, kI)},  // 75
    {"CheckRect3", kI, CheckRect3Body, Params(kI, kI, kI, kI, kI, kI)},  // 76
    {"GetCharaPos", kV, GetCharaPosBody, Params(kVP, kIP, kIP, kIP)},  // 77
    {"GetCharaDir", kI, GetCharaDirBody, Params(kVP)},  // 78
    {"SetCharaDir", kV, SetCharaDirBody, Params(kVP, kI)},  // 79
    {"RenderMap", kV, RenderMapBody, Params(kI)},  // 80
    {"GetSurface", kI, GetSurfaceBody, Params(kI, kI, kI, kIP, kIP, kIP, kIP)},  // 81
    {"SetSurface", kI, SetSurfaceBody, Params(kI, kI, kI, kI, kI, kI, kI)},  // 82
    {"ReplaceSurface", kV, ReplaceSurfaceBody, Params(kI, kI, kI, kI)},  // 83
    {"GetObject", kI, GetObjectBody, Params(kI, kI, kI, kIP, kIP, kIP, kIP)},  // 84
    {"SetObject", kI, SetObjectBody, Params(kI, kI, kI, kI, kI, kI)},  // 85
    {"ReplaceObject", kV, ReplaceObjectBody, Params(kI, kI, kI, kI)},  // 86
    {"GetMapChara", kVP, GetMapCharaBody, Params(kI, kI, kI, kIP)},  // 87
    {"SetChipEffect", kV, SetChipEffectBody, Params(kI, kI, kI, kI)},  // 88
    {"SetLightMode", kV, SetLightModeBody, Params(kI)},  // 89
    {"SetRenderDir", kV, SetRenderDirBody, Params(kI)},  // 90
    {"FixRenderDir", kV, FixRenderDirBody, Params(kI)},  // 91
    {"SetRenderCenter", kV, SetRenderCenterBody, Params(kF, kF, kF)},  // 92
    {"MoveRenderCenter", kV, MoveRenderCenterBody, Params(kF, kF, kF, kI, kI)},  // 93
    {"PushCharaAnim", kI, PushCharaAnimBody, Params(kVP, kI, kI, kI)},  // 94
    {"PlayAnimation", kV, PlayAnimationBody, Params(kI, kI)},  // 95
    {"WaitCharaAnim", kV, WaitCharaAnimBody, Params(kVP, kI)},  // 96
    {"WaitAllAnim", kV, WaitAllAnimBody, Params(kI)},  // 97
    {"SetBackColor", kV, SetBackColorBody, Params(kI)},  // 98
    {"InitWindow", kV, InitWindowBody, Params(kI, kI, kI, kI, kI)},  // 99
    {"ResetWindow", kV, ResetWindowBody, Params()},  // 100
    {"ClearWindow", kV, ClearWindowBody, Params()},  // 101
    {"SetWindowWrap", kV, SetWindowWrapBody, Params(kI)},  // 102
    {"SetWindowAlign", kV, SetWindowAlignBody, Params(kI)},  // 103
    {"SetWindowIndent", kV, SetWindowIndentBody, Params(kI)},  // 104
    {"SetWindowGraph", kV, SetWindowGraphBody, Params(kI, kI, kI, kI, kI)},  // 105
    {"PushOption", kV, PushOptionBody, Params(kI)},  // 106
    {"PushString", kV, PushStringBody, Params(kS, kI, kI)},  // 107
    {"Message", kI, MessageBody, Params()},  // 108
    {"Select", kI, SelectBody, Params(kI, kI, kIP)},  // 109
    {"InputNumber", kI, InputNumberBody, Params(kI, kI)},  // 110
    {"DrawItem", kI, DrawItemBody, Params(kI, kI, kI)},  // 111
    {"DrawFace", kI, DrawFaceBody, Params(kI, kI, kI)},  // 112
    {"InitItemBox", kI, InitItemBoxBody, Params(kI, kS, kI)},  // 113
    {"OpenItemBox", kI, OpenItemBoxBody, Params(kI)},  // 114
    {"AddBoxItem", kI, AddBoxItemBody, Params(kI, kI, kI)},  // 115
    {"AddBoxMoney", kI, AddBoxMoneyBody, Params(kI, kI)},  // 116
    {"GiveCharaItem", kI, GiveCharaItemBody, Params(kVP, kI, kI)},  // 117
    {"GiveCharaMoney", kI, GiveCharaMoneyBody, Params(kVP, kI)},  // 118
    {"GetCharaItem", kI, GetCharaItemBody, Params(kVP, kI)},  // 119
    {"GetCharaMoney", kI, GetCharaMoneyBody, Params(kVP)},  // 120
    {"TakeCharaItem", kI, TakeCharaItemBody, Params(kVP, kI, kI)},  // 121
    {"TakeCharaMoney", kI, TakeCharaMoneyBody, Params(kVP, kI)},  // 122
    {"CheckCharaEquip", kI, CheckCharaEquipBody, Params(kVP, kI)},  // 123
    {"CheckCharaMagic", kI, CheckCharaMagicBody, Params(kVP, kI)},  // 124
    {"CheckCharaSkill", kI, CheckCharaSkillBody, Params(kVP, kI)},  // 125
    {"GainCharaMagic", kI, GainCharaMagicBody, Params(kVP, kI)},  // 126
    {"GainCharaSkill", kI, GainCharaSkillBody, Params(kVP, kI, kI, kI)},  // 127
    {"DetectItemUse", kVP, DetectItemUseBody, Params(kI)},  // 128
    {"DetectMagicUse", kVP, DetectMagicUseBody, Params(kI)},  // 129
    {"GetCharaStatus", kF, GetCharaStatusBody, Params(kVP, kI)},  // 130
    {"FixCharaStatus", kV, FixCharaStatusBody, Params(kVP, kI, kF)},  // 131
    {"GetUniqueParam", kI, GetUniqueParamBody, Params(kVP, kI)},  // 132
    {"SetUniqueParam", kV, SetUniqueParamBody, Params(kVP, kI, kI)},  // 133
    {"GetUniqueParamF", kF, GetUniqueParamFBody, Params(kVP, kI)},  // 134
    {"SetUniqueParamF", kV, SetUniqueParamFBody, Params(kVP, kI, kF)},  // 135
    {"GetCharaLevel", kI, GetCharaLevelBody, Params(kVP)},  // 136
    {"GetCharaStatusEx", kI, GetCharaStatusExBody, Params(kVP, kI)},  // 137
    {"GainCharaExp", kV, GainCharaExpBody, Params(kVP, kF)},  // 138
    {"GetCharaName", kS, GetCharaNameBody, Params(kVP, kI)},  // 139
    {"AddCharaDisorder", kI, AddCharaDisorderBody, Params(kVP, kI)},  // 140
    {"RemoveCharaDisorder", kI, RemoveCharaDisorderBody, Params(kVP, kI)},  // 141
    {"abs", kI, absBody, Params(kI)},  // 142
    {"fabs", kD, fabsBody, Params(kD)},  // 143
    {"sin", kD, sinBody, Params(kD)},  // 144
    {"cos", kD, cosBody, Params(kD)},  // 145
    {"tan", kD, tanBody, Params(kD)},  // 146
    {"asin", kD, asinBody, Params(kD)},  // 147
    {"acos", kD, acosBody, Params(kD)},  // 148
    {"atan", kD, atanBody, Params(kD)},  // 149
    {"atan2", kD, atan2Body, Params(kD, kD)},  // 150
    {"sinh", kD, sinhBody, Params(kD)},  // 151
    {"cosh", kD, coshBody, Params(kD)},  // 152
    {"tanh", kD, tanhBody, Params(kD)},  // 153
    {"sqrt", kD, sqrtBody, Params(kD)},  // 154
    {"pow", kD, powBody, Params(kD, kD)},  // 155
    {"exp", kD, expBody, Params(kD)},  // 156
    {"log", kD, logBody, Params(kD)},  // 157
    {"log10", kD, log10Body, Params(kD)},  // 158
    {"fmod", kD, fmodBody, Params(kD, kD)},  // 159
    {"modf", kD, modfBody, Params(kD, kDP)},  // 160
    {"InitBitmap", kV, InitBitmapBody, Params(kI, kI, kI)},  // 161
    {"LoadBitmap", kI, LoadBitmapBody, Params(kI, kS, kI)},  // 162
    {"SaveBitmap", kI, SaveBitmapBody, Params(kI, kS)},  // 163
    {"SetColorKey", kV, SetColorKeyBody, Params(kI, kI)},  // 164
    {"MakeColor", kI, MakeColorBody, Params(kI, kI, kI)},  // 165
    {"SplitColor", kV, SplitColorBody, Params(kI, kIP, kIP, kIP)},  // 166
    {"GetPixel", kI, GetPixelBody, Params(kI, kI, kI)},  // 167
    {"SetPixel", kV, SetPixelBody, Params(kI, kI, kI, kI)},  // 168
    {"PlainStamp", kV, PlainStampBody, Params(kI, kI, kI, kI, kI, kI, kI, kI)},  // 169
    {"DarkStamp", kV, DarkStampBody, Params(kI, kI, kI, kI, kI, kI, kI, kI)},  // 170
    {"LightStamp", kV, LightStampBody, Params(kI, kI, kI, kI, kI, kI, kI, kI)},  // 171
    {"HalfStamp", kV, HalfStampBody, Params(kI, kI, kI, kI, kI, kI, kI, kI)},  // 172
    {"DarkHalfStamp", kV, DarkHalfStampBody, Params(kI, kI, kI, kI, kI, kI, kI, kI)},  // 173
    {"LightHalfStamp", kV, LightHalfStampBody, Params(kI, kI, kI, kI, kI, kI, kI, kI)},  // 174
    {"RedStamp", kV, RedStampBody, Params(kI, kI, kI, kI, kI, kI, kI, kI)},  // 175
    {"GreenStamp", kV, GreenStampBody, Params(kI, kI, kI, kI, kI, kI, kI, kI)},  // 176
    {"BlueStamp", kV, BlueStampBody, Params(kI, kI, kI, kI, kI, kI, kI, kI)},  // 177
    {"ColorStamp", kV, ColorStampBody, Params(kI, kI, kI, kI, kI, kI, kI, kI, kI)},  // 178
    {"AlphaStamp", kV, AlphaStampBody, Params(kI, kI, kI, kI, kI, kI, kI, kI, kI)},  // 179
    {"AlphaColorStamp", kV, AlphaColorStampBody, Params(kI, kI, kI, kI, kI, kI, kI, kI, kI, kI)},  // 180
    {"AddStamp", kV, AddStampBody, Params(kI, kI, kI, kI, kI, kI, kI, kI, kI)},  // 181
    {"AddColorStamp", kV, AddColorStampBody, Params(kI, kI, kI, kI, kI, kI, kI, kI, kI, kI)},  // 182
    {"SubStamp", kV, SubStampBody, Params(kI, kI, kI, kI, kI, kI, kI, kI, kI)},  // 183
    {"SubColorStamp", kV, SubColorStampBody, Params(kI, kI, kI, kI, kI, kI, kI, kI, kI, kI)},  // 184
    {"StretchStamp", kV, StretchStampBody, Params(kI, kI, kI, kI, kI, kI, kI, kI, kI, kI, kI)},  // 185
    {"DrawRect", kV, DrawRectBody, Params(kI, kI, kI, kI, kI, kI)},  // 186
    {"FillRect", kV, FillRectBody, Params(kI, kI, kI, kI, kI, kI)},  // 187
    {"DrawLine", kV, DrawLineBody, Params(kI, kI, kI, kI, kI, kI)},  // 188
    {"BoldLine", kV, BoldLineBody, Params(kI, kI, kI, kI, kI, kI)},  // 189
    {"SetBitmapFont", kV, SetBitmapFontBody, Params(kS, kI, kI)},  // 190
    {"DrawText", kV, DrawTextBody, Params(kI, kI, kI, kS, kI, kI)},  // 191
    {"EffectNega", kV, EffectNegaBody, Params(kI)},  // 192
    {"EffectMonotone", kV, EffectMonotoneBody, Params(kI, kI)},  // 193
    {"EffectDarkness", kV, EffectDarknessBody, Params(kI, kI)},  // 194
    {"EffectLightness", kV, EffectLightnessBody, Params(kI, kI)},  // 195
    {"BackupScreen", kV, BackupScreenBody, Params()},  // 196
    {"RestoreScreen", kV, RestoreScreenBody, Params()},  // 197
    {"TransitAnim", kV, TransitAnimBody, Params(kI, kI)},  // 198
};

// The array takes its size from its rows, so this catches a row added or dropped without changing
// kBuiltinCount. Giving the array that size directly would hide a missing row: the last element
// would be filled with a null name and a null body. Only the number is compared; a swapped pair of
// rows or a repeated name still builds.
static_assert(sizeof kTable / sizeof kTable[0] == kBuiltinCount);

}  // namespace

// The only way to the table from outside, since the array is local to this source file. The
// pointer carries no length, so loops must run from 0 to kBuiltinCount - 1. Indexes are one less
// than the row numbers: index 0 is PeekAllMessage, number 1, and index 197 is TransitAnim, number
// 198. The rows are constants with static lifetime, so callers may keep the pointer and must not
// free it.
const CBuiltinRow* GetBuiltinTable() { return kTable; }
