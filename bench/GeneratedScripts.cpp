/*
 * Builds script source text piece by piece: each file gets its variables, then functions until it
 * is long enough, and files are added until their newline counts reach the requested total.
 * Nothing is random, so the same request gives the same text. Functions are named by file and
 * index, which lets a later file call into the one before without any table of names.
 */
#include "GeneratedScripts.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kLinesPerFile = 1000;
constexpr int kVariablesPerFile = 8;

// Format strings may use fewer than three numbers, as printf ignores surplus arguments; a result
// over 255 characters is cut.
std::string Format(const char* format, int a, int b = 0, int c = 0) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, a, b, c);
  return buffer;
}

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// One function of about 30 lines. It calls a function that an earlier file
// defined (or itself in the first file) and reads a variable of its own file.
std::string Function(int file, int index, int callee) {
  std::string f;
  f += Format("int Work%d_%d(int a, int b)\n{\n", file, index);
  f += "  int i, s, t;\n  int table[8];\n  string text;\n";
  // Functions share the eight counters in turn: index 9 uses counter 1, as index 1 does.
  f += Format("  s = a + g_Count%d_%d;\n", file, index % kVariablesPerFile);
  f += Format("  text = \"Work%d_%d\";\n", file, index);
  f += "  for (i = 0; i < b; i++) {\n";
  f += "    table[i & 7] = i * 2;\n";
  f += "    if (i % 3 == 0) s += i * 2;\n";
  f += "    else if (i % 3 == 1) s -= table[i & 7] + 1;\n";
  f += "    else if (i % 5 == 2) s = s ^ (i << 1);\n";
  f += "    else s = s + (i >> 1);\n";
  f += "  }\n";
  f += "  while (s > 1000) s = s / 2;\n";
  // The call passes b - 1 and needs b > 1, so the self-calls of the first file end.
  f += "  if (s < 0 && b > 1) {\n";
  // The callee packs file and index as file * 1000 + index: 2007 becomes Work2_7. Indexes must
  // stay below 1000.
  f += Format("    t = Work%d_%d(s + 1, b - 1);\n", callee / 1000, callee % 1000);
  f += "  } else if (s == 2) {\n";
  f += "    t = strlen(text) * 2;\n";
  f += "  } else {\n";
  f += "    t = strlen(text) + s;\n";
  f += "  }\n";
  f += "  text = text + \":\" + t;\n";
  f += "  if (strcmp(text, \"done\") == 0) t = 0;\n";
  f += "  switch (t & 3) {\n";
  f += "    case 0: t++; break;\n";
  f += "    case 1: t--; break;\n";
  f += "    default: t = s % 7;\n";
  f += "  }\n";
  f += Format("  g_Count%d_%d = t;\n", file, index % kVariablesPerFile);
  f += Format("  s_Calls%d++;\n", file);
  f += "  return t + strlen(text);\n}\n\n";
  return f;
}

std::string File(int file) {
  std::string text;
  for (int v = 0; v < kVariablesPerFile; ++v) text += Format("int g_Count%d_%d;\n", file, v);
  text += Format("static int s_Calls%d;\n", file);
  text += Format("string g_Name%d = \"File%d\";\n\n", file, file);
  // The variables take 11 lines and a function 34, so 29 functions give 997 lines and a 30th ends
  // the file at 1031. The index % 30 below relies on these 30 functions existing.
  for (int index = 0; Lines(text) < kLinesPerFile; ++index) {
    // The first file calls itself; the others call into the file before.
    int callee = file == 0 ? index : (file - 1) * 1000 + index % 30;
    text += Function(file, index, callee);
  }
  return text;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> GenerateScriptFiles(int lines) {
  std::vector<std::pair<std::string, std::string>> files;
  // Whole files only: 2500 lines give three files, 3093 lines; zero or less gives none.
  for (int file = 0, total = 0; total < lines; ++file) {
    files.emplace_back(Format("File%03d", file), File(file));
    total += Lines(files.back().second);
  }
  return files;
}

int CountLines(const std::vector<std::pair<std::string, std::string>>& files) {
  int lines = 0;
  for (const auto& file : files) lines += Lines(file.second);
  return lines;
}
