#pragma once
// The standard descriptors 0 to 2 as the program starts.
//
// A program started with one of them closed (`nimbrel <&-`) would see the next descriptor it opens take that
// number: the wake-up pipe read as the keyboard, a month file written as the screen. Called before anything is
// opened, this puts /dev/null on each one that is closed, so that a closed input reads as an ended one and closed
// output goes nowhere.
namespace nimbrel::platform {

void OpenClosedStandardStreams();

}  // namespace nimbrel::platform
