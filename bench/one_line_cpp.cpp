// The floor of nimbrel-data's start: a C++ program that prints one line through iostream, for
// companion_start_bench.py.
#include <iostream>

int main() { std::cout << "nimbrel-data 3.5g\n"; }
