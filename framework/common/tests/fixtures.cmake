# Test-only libraries of the application framework tests (tiny libraries loaded at run time).
