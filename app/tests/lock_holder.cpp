// Takes the single-instance lock at the path given and says "locked" (held),
// "busy" (another copy holds it) or "open" (no lock to be had: start-up goes
// on); when locked, holds it until its standard input closes.
#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/SingleInstance.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    SingleInstance instance(QString::fromLocal8Bit(argv[1]));
    const bool goOn = instance.acquire();
    std::cout << (!goOn ? "busy" : instance.held() ? "locked" : "open") << std::endl;
    if (instance.held()) {
        std::string line;
        while (std::getline(std::cin, line)) {
        }
    }
    return 0;
}
