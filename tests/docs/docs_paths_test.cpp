// The documents name the project's files: every path they name, written as
// `code` or linked, is there, and the README's layout names every folder of
// the repository. A file moved or renamed without its documents fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef VANTREL_SOURCE_DIR
#error "VANTREL_SOURCE_DIR must name the repository"
#endif

namespace {

namespace fs = std::filesystem;

const fs::path root = VANTREL_SOURCE_DIR;

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A path as documents write it: a word with a slash, relative to the
// repository or to the document's own folder. A segment in capitals
// (NAME.png, DIR) stands for any; build folders are the reader's own.
bool named(const fs::path& document, const std::string& path) {
    std::string concrete = path;
    const std::regex placeholder("/[A-Z]+(\\.[a-z]+)?$");
    const bool anyName = std::regex_search(concrete, placeholder);
    if (anyName) {
        concrete = concrete.substr(0, concrete.rfind('/'));
    }
    for (const fs::path& from : {root, document.parent_path()}) {
        if (fs::exists(from / concrete)) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> pathsNamedIn(const std::string& text) {
    // What a build makes (build/vantrel, ../build-web/vantrel.html) is
    // there only once the reader has built it.
    const std::regex ownBuild("^(\\.\\./)*build[A-Za-z0-9_-]*/");
    std::vector<std::string> paths;
    const std::regex link("\\]\\(([^)#\\s:]+)(#[^)]*)?\\)");
    const std::regex code("`([A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*/?)`");
    for (const std::regex* form : {&link, &code}) {
        for (auto m = std::sregex_iterator(text.begin(), text.end(), *form);
             m != std::sregex_iterator(); ++m) {
            const std::string path = (*m)[1];
            if (path.find('/') != std::string::npos && !std::regex_search(path, ownBuild)) {
                paths.push_back(path);
            }
        }
    }
    return paths;
}

class DocumentPaths : public ::testing::TestWithParam<const char*> {};

TEST_P(DocumentPaths, AreThere) {
    const fs::path document = root / GetParam();
    const std::string text = readText(document);
    ASSERT_FALSE(text.empty()) << document;
    const std::vector<std::string> paths = pathsNamedIn(text);
    for (const std::string& path : paths) {
        EXPECT_TRUE(named(document, path)) << GetParam() << " names " << path << ", not there";
    }
    printf("%s names %zu paths\n", GetParam(), paths.size());
}

const char* const documents[] = {"README.md",         "tests/README.md",    "web/README.md",
                                 "docs/platforms.md", "docs/frame-cost.md", "docs/tour.md",
                                 "docs/lessons.md"};

INSTANTIATE_TEST_SUITE_P(Documents, DocumentPaths, ::testing::ValuesIn(documents),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// The README's layout is the first map a newcomer reads: each folder at the
// top of the repository has its line there.
TEST(ReadmeLayout, NamesEveryFolderOfTheRepository) {
    const std::string readme = readText(root / "README.md");
    const size_t start = readme.find("## Layout");
    ASSERT_NE(start, std::string::npos) << "the README has no Layout section";
    const size_t end = readme.find("\n## ", start + 1);
    const std::string layout = readme.substr(start, end - start);
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || name[0] == '.' || name.rfind("build", 0) == 0) {
            continue;
        }
        EXPECT_NE(layout.find("\n" + name + "/"), std::string::npos)
            << name << "/ has no line in the README's layout";
    }
}

}  // namespace
