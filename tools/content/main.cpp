// voltaro-content DIR: writes the placeholder content set into DIR (made when missing): a
// config.ini, every file of the five resource lists, stg\enemydata.dat and
// stg\scenedata.dat. DIR then serves as both the program folder and the working folder.
#include <cstdio>
#include <string>

#include "tools/content/placeholder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: voltaro-content DIR\n");
    return 2;
  }
  std::string error;
  if (!vqx::content::WritePlaceholderSet(argv[1], error)) {
    std::fprintf(stderr, "voltaro-content: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
