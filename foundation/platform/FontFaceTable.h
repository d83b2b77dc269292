#pragma once
// Scenario faces name fonts of another platform ("ＭＳ ゴシック" and its kin).
// A plain fontconfig match for those returns a Latin face, so the project
// maps them to the IPA faces, which have the same metrics and Japanese glyphs.

// The family that stands in for a face (its Shift-JIS bytes, ASCII letters
// compared without case), or null when the table has no entry.
const char* LookUpFaceTable(const char* face);

// The IPA gothic face for a font request's pitch: fixed pitch (low bits 1)
// gets IPAGothic, anything else IPAPGothic.
const char* DefaultJapaneseFamily(int pitchAndFamily);
