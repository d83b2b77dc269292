#pragma once
// The bodies of the built-in functions, one per row of the table. Each reads
// its arguments from the current call frame and writes its result there (see
// BuiltinFrame.h).

namespace builtins {

// The rows whose bodies belong to the game world give their row's failure
// result until that world exists: nothing, 0, -1, null, 0.0 or "".
void FailVoid();
void FailInt();
void FailMinusOne();
void FailNull();
void FailFloat();
void FailDouble();
void FailEmptyString();
// InputNumber gives its second argument, the cancel value.
void FailCancelValue();

// Frame clock and screen.
void PeekAllMessageBody();
void ShowFPSBody();
void SyncFrameBody();
void FlipScreenBody();
void ResetFPSBody();
void SetFPSBody();
void GetFPSBody();

// Raw memory.
void mallocBody();
void freeBody();
void AllocArray2DBody();
void FreeArray2DBody();
void AllocArray3DBody();
void FreeArray3DBody();

// Message boxes, sound and music, waits and the clock.
void SysDialogBody();
void YesNoDialogBody();
void PlaySoundBody();
void PlayMusicBody();
void AWaitBody();
void WaitBody();
void TimerBody();

// Keyboard, pad, mouse and text input.
void GetKeyBody();
void GetJoyBody();
void SysButtonBody();
void GetAxisBody();
void GetCursorPosBody();
void ShowCursorBody();
void InputStringBody();

// Strings and formats.
void strlenBody();
void strcmpBody();
void stricmpBody();
void FormIntBody();
void FormFloatBody();
void FormDoubleBody();

// Random numbers.
void RandomizeBody();
void RandBody();
void Rand2Body();
void FRandBody();
void FRand2Body();

// Game flow.
void NewGameBody();
void LoadMenuBody();
void OptionMenuBody();
void ExitMapFuncBody();
void SetMapBody();
void BackToTitleBody();
void ForceShutDownBody();
void NormalProcessBody();
void GameOverBody();

// Math.
void absBody();
void fabsBody();
void sinBody();
void cosBody();
void tanBody();
void asinBody();
void acosBody();
void atanBody();
void atan2Body();
void sinhBody();
void coshBody();
void tanhBody();
void sqrtBody();
void powBody();
void expBody();
void logBody();
void log10Body();
void fmodBody();
void modfBody();

// Pictures, colours and pixels.
void InitBitmapBody();
void LoadBitmapBody();
void SaveBitmapBody();
void SetColorKeyBody();
void MakeColorBody();
void SplitColorBody();
void GetPixelBody();
void SetPixelBody();

// Stamps.
void PlainStampBody();
void DarkStampBody();
void LightStampBody();
void HalfStampBody();
void DarkHalfStampBody();
void LightHalfStampBody();
void RedStampBody();
void GreenStampBody();
void BlueStampBody();
void ColorStampBody();
void AlphaStampBody();
void AlphaColorStampBody();
void AddStampBody();
void AddColorStampBody();
void SubStampBody();
void SubColorStampBody();
void StretchStampBody();

// Shapes, text, effects and the kept screen.
void DrawRectBody();
void FillRectBody();
void DrawLineBody();
void BoldLineBody();
void SetBitmapFontBody();
void DrawTextBody();
void EffectNegaBody();
void EffectMonotoneBody();
void EffectDarknessBody();
void EffectLightnessBody();
void BackupScreenBody();
void RestoreScreenBody();
void TransitAnimBody();

// Characters on the map, registries, factions, parties, placement.
void RegisterCharaBody();
void GetRegistCharaBody();
void SetCharaGroupBody();
void SetCharaPartyBody();
void GetCurrentCharaBody();
void SetCurrentCharaBody();
void PutCharaBody();
void PutPlayerBody();
void RegisterPartyBody();
void SetGroupRelationBody();
void PutRandomCharaBody();
void SetTransitBody();
void FreezeCharaBody();
void SpeakCharaBody();

// Positions, map columns and queued character animations.
void InvestigateBody();
void CheckPos2Body();
void CheckPos3Body();
void CheckRect2Body();
void CheckRect3Body();
void GetCharaPosBody();
void GetCharaDirBody();
void SetCharaDirBody();
void GetSurfaceBody();
void SetSurfaceBody();
void ReplaceSurfaceBody();
void GetObjectBody();
void SetObjectBody();
void ReplaceObjectBody();
void GetMapCharaBody();
void SetChipEffectBody();
void PushCharaAnimBody();

// Characters, their bags, learning, ailments and user cells; item boxes.
void CreateCharaBody();
void SetCharaNameBody();
void SetCharaFaceBody();
void InitItemBoxBody();
void AddBoxItemBody();
void AddBoxMoneyBody();
void OpenItemBoxBody();
void GiveCharaItemBody();
void GiveCharaMoneyBody();
void GetCharaItemBody();
void GetCharaMoneyBody();
void TakeCharaItemBody();
void TakeCharaMoneyBody();
void CheckCharaEquipBody();
void CheckCharaMagicBody();
void CheckCharaSkillBody();
void GainCharaMagicBody();
void GainCharaSkillBody();
void GetCharaStatusBody();
void FixCharaStatusBody();
void GainCharaExpBody();
void GetUniqueParamBody();
void SetUniqueParamBody();
void GetUniqueParamFBody();
void SetUniqueParamFBody();
void GetCharaLevelBody();
void GetCharaStatusExBody();
void GetCharaNameBody();
void AddCharaDisorderBody();
void RemoveCharaDisorderBody();

// The view, the camera, the map picture and its animation loops, the
// compass and face windows, and the use events.
void ShowCompassBody();
void ShowMiniStatusBody();
void TransitMapBody();
void RenderMapBody();
void SetLightModeBody();
void SetRenderDirBody();
void FixRenderDirBody();
void SetRenderCenterBody();
void MoveRenderCenterBody();
void PlayAnimationBody();
void WaitCharaAnimBody();
void WaitAllAnimBody();
void SetBackColorBody();
void DrawItemBody();
void DrawFaceBody();
void DetectItemUseBody();
void DetectMagicUseBody();

// The script window.
void InitWindowBody();
void ResetWindowBody();
void ClearWindowBody();
void SetWindowWrapBody();
void SetWindowAlignBody();
void SetWindowIndentBody();
void SetWindowGraphBody();
void PushOptionBody();
void PushStringBody();
void MessageBody();
void SelectBody();
void InputNumberBody();

// The shop and the inn.
void InitShopBody();
void AddShopItemBody();
void ExecuteShopBody();
void ExecuteInnBody();

}  // namespace builtins
