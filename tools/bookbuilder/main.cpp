// bookbuilder: turns a text of opening lines into the engine's opening book.
//   bookbuilder <opening lines> <book file>
// Every line is replayed through the board's rules; an illegal move stops the build and
// leaves the old book file as it was.

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/bookbuilder/BookBuilder.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bookbuilder <opening lines> <book file>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::vector<TOpeningLine> lines;
    std::string book, error;
    if (!ParseOpeningLines(text, lines, error) || !BuildBook(lines, book, error)) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }

    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(book.data(), qint64(book.size())) != qint64(book.size()) || !out.commit()) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    size_t positions = 0;
    for (char c : book)
        positions += c == '\n';
    std::cout << lines.size() << " lines, " << positions / 2 << " positions written to " << argv[2]
              << "\n";
    return 0;
}
