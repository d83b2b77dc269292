// The player program. Start-up, the game flow and shutdown come with the
// application layer; until then the program only reports that it was built.
#include <cstdio>

int main() {
  std::puts("lumox2run: built. The game flow is not in place yet, so there is nothing to play.");
  return 0;
}
