// Entry point of the mav2 program.
int main() { return 0; }
