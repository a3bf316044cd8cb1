// Tests of the exit screen.
