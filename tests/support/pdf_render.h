// Test helper: a PDF rendered to an image by poppler's pdftoppm, and its text
// by pdftotext — judges independent of Qt's own PDF engine.
#pragma once

#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kelmora::testing {

inline std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

/// Page `page` (1-based) of pdf at dpi as an image; null when pdftoppm fails.
inline QImage renderPdfPage(const std::filesystem::path& pdf, int dpi, int page = 1) {
    const std::filesystem::path stem = pdf.parent_path() / (pdf.stem().string() + "-render");
    const std::string command = "pdftoppm -png -singlefile -r " + std::to_string(dpi) + " -f " +
                                std::to_string(page) + " -l " + std::to_string(page) + " " +
                                quoted(pdf) + " " + quoted(stem) + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) return {};
    const std::filesystem::path png = stem.string() + ".png";
    QImage image(QString::fromStdString(png.string()));
    std::filesystem::remove(png);
    return image.convertToFormat(QImage::Format_RGB32);
}

/// The text of pdf (UTF-8) by pdftotext; empty when it fails.
inline std::string pdfText(const std::filesystem::path& pdf) {
    const std::filesystem::path txt = pdf.string() + ".txt";
    const std::string command =
        "pdftotext -enc UTF-8 " + quoted(pdf) + " " + quoted(txt) + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream in(txt, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    std::filesystem::remove(txt);
    return text;
}

/// Pages of pdf by pdfinfo; 0 when it fails.
inline int pdfPageCount(const std::filesystem::path& pdf) {
    const std::string command = "pdfinfo " + quoted(pdf) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return 0;
    char line[512];
    int pages = 0;
    while (std::fgets(line, sizeof line, pipe)) {
        if (std::sscanf(line, "Pages: %d", &pages) == 1) break;
    }
    pclose(pipe);
    return pages;
}

}  // namespace kelmora::testing
