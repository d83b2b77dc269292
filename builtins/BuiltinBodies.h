#pragma once
// The bodies of the built-in functions, one per row of the table. Each reads
// its arguments from the current call frame and writes its result there (see
// BuiltinFrame.h); each returns 0.

namespace builtins {

// The rows whose bodies belong to the game world give their row's failure
// result until that world exists: nothing, 0, -1, null, 0.0 or "".
int FailVoid();
int FailInt();
int FailMinusOne();
int FailNull();
int FailFloat();
int FailDouble();
int FailEmptyString();
// InputNumber gives its second argument, the cancel value.
int FailCancelValue();

// Frame clock and screen.
int PeekAllMessageBody();
int ShowFPSBody();
int SyncFrameBody();
int FlipScreenBody();
int ResetFPSBody();
int SetFPSBody();
int GetFPSBody();

// Raw memory.
int mallocBody();
int freeBody();
int AllocArray2DBody();
int FreeArray2DBody();
int AllocArray3DBody();
int FreeArray3DBody();

// Message boxes, sound and music, waits and the clock.
int SysDialogBody();
int YesNoDialogBody();
int PlaySoundBody();
int PlayMusicBody();
int AWaitBody();
int WaitBody();
int TimerBody();

// Keyboard, pad, mouse and text input.
int GetKeyBody();
int GetJoyBody();
int SysButtonBody();
int GetAxisBody();
int GetCursorPosBody();
int ShowCursorBody();
int InputStringBody();

// Strings and formats.
int strlenBody();
int strcmpBody();
int stricmpBody();
int FormIntBody();
int FormFloatBody();
int FormDoubleBody();

// Random numbers.
int RandomizeBody();
int RandBody();
int Rand2Body();
int FRandBody();
int FRand2Body();

// Game flow.
int NewGameBody();
int ExitMapFuncBody();
int BackToTitleBody();
int ForceShutDownBody();
int NormalProcessBody();
int GameOverBody();

// Math.
int absBody();
int fabsBody();
int sinBody();
int cosBody();
int tanBody();
int asinBody();
int acosBody();
int atanBody();
int atan2Body();
int sinhBody();
int coshBody();
int tanhBody();
int sqrtBody();
int powBody();
int expBody();
int logBody();
int log10Body();
int fmodBody();
int modfBody();

// Pictures, colours and pixels.
int InitBitmapBody();
int LoadBitmapBody();
int SaveBitmapBody();
int SetColorKeyBody();
int MakeColorBody();
int SplitColorBody();
int GetPixelBody();
int SetPixelBody();

// Stamps.
int PlainStampBody();
int DarkStampBody();
int LightStampBody();
int HalfStampBody();
int DarkHalfStampBody();
int LightHalfStampBody();
int RedStampBody();
int GreenStampBody();
int BlueStampBody();
int ColorStampBody();
int AlphaStampBody();
int AlphaColorStampBody();
int AddStampBody();
int AddColorStampBody();
int SubStampBody();
int SubColorStampBody();
int StretchStampBody();

// Shapes, text, effects and the kept screen.
int DrawRectBody();
int FillRectBody();
int DrawLineBody();
int BoldLineBody();
int SetBitmapFontBody();
int DrawTextBody();
int EffectNegaBody();
int EffectMonotoneBody();
int EffectDarknessBody();
int EffectLightnessBody();
int BackupScreenBody();
int RestoreScreenBody();
int TransitAnimBody();

}  // namespace builtins
