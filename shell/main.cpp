#include <iostream>

int main(int argc, char** argv) {
  std::cout << "zylgl\n";
  return 0;
}
