// The player as the real-window check starts it: the program's own main,
// built here under another name, behind an entry that first puts the
// one-copy lock in a folder the check gives. A player the user has open then
// never refuses the check's copy, and the user's program stays as it is.
//
//   lumox2run_windowcheck <private lock folder> <the player's arguments>

#include "foundation/platform/InstanceLock.h"

int PlayerMain(int argc, char** argv);

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  SetInstanceLockFolder(argv[1]);
  // The player sees its own name and then its arguments, as from a shell.
  argv[1] = argv[0];
  return PlayerMain(argc - 1, argv + 1);
}
