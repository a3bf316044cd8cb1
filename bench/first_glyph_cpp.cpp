// The floor of a start for a C++ program: it writes one glyph (the last corner of the title box, which is what
// process_bench.py waits for) with iostream, then waits for a key. process_bench.py --cpp times it.
#include <iostream>

int main() {
    std::cout << "╝" << std::flush;
    std::cin.get();
    return 0;
}
