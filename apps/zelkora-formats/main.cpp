// Prints the worked examples of the digit edit's number formats.
int main() { return 0; }
