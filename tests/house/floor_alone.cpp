// Linked with every object of one floor of the house and with the floors below it only: the link fails
// where the floor calls up into a room above it.

int main() { return 0; }
