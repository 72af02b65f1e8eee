// Entry point: hands control to the host, which opens the window and drives the game.
#include "platform/host.h"

int main(int argc, char** argv) { return sb::Host::Run(argc, argv, nullptr); }
