// A minimal ncurses program to hold our start-up against: it draws the title box on light grey, as the program's
// first frame has it, and waits for a key. process_bench.py --ncurses times it the same way as the program.
#include <clocale>

#include <ncursesw/curses.h>

int main() {
    std::setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    start_color();
    init_pair(1, COLOR_BLUE, COLOR_WHITE);
    init_pair(2, COLOR_YELLOW, COLOR_WHITE);
    bkgd(COLOR_PAIR(1));
    erase();
    mvaddwstr(0, 0, L"╔══════════════════════════════════════════════════════════════════════════════╗");
    for (int row = 1; row <= 4; ++row) {
        mvaddwstr(row, 0, L"║");
        mvaddwstr(row, 79, L"║");
    }
    attron(COLOR_PAIR(2));
    mvaddwstr(2, 15, L"Nimbrel - version 3.5g");
    attroff(COLOR_PAIR(2));
    mvaddwstr(3, 16, L"Weather at home, from Nimbrel Weatherworks of Millbrook");
    mvaddwstr(5, 0, L"╚══════════════════════════════════════════════════════════════════════════════╝");
    refresh();
    getch();
    endwin();
    return 0;
}
