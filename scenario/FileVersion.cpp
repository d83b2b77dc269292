/*
 * Compares a file's version with kCurrentFileVersion: an equal one passes silently, an older one
 * shows a message and returns, and a newer one throws after its message.
 */
#include "scenario/FileVersion.h"

#include "foundation/core/FlowExceptions.h"
#include "foundation/platform/MessageBox.h"
#include "scenario/CustomaryValues.h"

void CheckFileVersion(int version) {
  // The version is shown as a single-precision fraction, as 2.01 for 201.
  const double shown = static_cast<float>(version) * 0.01f;
  if (version > kCurrentFileVersion) {
    ErrorBox("新しいバージョン %.2f のデータファイルです。\n公式サイトにて本体をアップデートしてください。", shown);
    throw CVersionErrorHandler();
  }
  if (version < kCurrentFileVersion) {
    ErrorBox("古いバージョン %.2f のデータファイルです。\n保存すると自動的にアップデートされます。", shown);
  }
}
