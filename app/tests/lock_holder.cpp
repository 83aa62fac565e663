// Takes the single-instance lock at the path given, says "locked" or "busy",
// and, when locked, holds it until its standard input closes.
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
    const bool locked = instance.acquire();
    std::cout << (locked ? "locked" : "busy") << std::endl;
    if (locked) {
        std::string line;
        while (std::getline(std::cin, line)) {
        }
    }
    return 0;
}
