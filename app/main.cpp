// Entry point of the program.
#include <cstdio>

int main() {
  std::puts("Velmaric: the main window is not built yet.");
  return 0;
}
