/*
 * The pictures and the page through real renderers: every kind of SVG to PNG
 * with librsvg's rsvg-convert, and the HTML page in headless Chromium, whose
 * rendered DOM must hold every compound's pictures, whose tables must fit
 * their boxes, whose print (read back by poppler's pdftotext) must hold every
 * column, and which must make no network request (the browser's network log shows every request and who made
 * it; a page that does load an image proves the check). A renderer that is missing fails the test in CI (CI=true)
 * and skips it elsewhere.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include "pimol/pictures/html_page.h"
#include "pimol/pictures/picture_set.h"
#include "pimol/pictures/svg.h"
#include "pimol/transcript/transcript.h"
#include "tests/pimol/json_value.h"
#include "tests/support/pty_run.h"
#include "tests/pimol/test_files.h"

namespace {

namespace fs = std::filesystem;
using pimoltest::fileText;
using pimoltest::ScratchDirectory;
using pimoltest::writeText;

pimol::Transcript transcriptCase(const std::string& name) {
    return pimol::readTranscript(fileText(fs::path(TRANSCRIPT_CASES) / name));
}

// The first of `names` on the PATH, or empty.
std::string onPath(std::initializer_list<const char*> names) {
    const char* path = std::getenv("PATH");
    std::istringstream directories(path ? path : "");
    std::vector<std::string> dirs;
    for (std::string dir; std::getline(directories, dir, ':');) dirs.push_back(dir);
    for (const char* name : names)
        for (const std::string& dir : dirs)
            if (fs::path candidate = fs::path(dir) / name; access(candidate.c_str(), X_OK) == 0) return candidate;
    return "";
}

bool inCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

#define REQUIRE_PROGRAM(variable, ...)                                                                    \
    const std::string variable = onPath({__VA_ARGS__});                                                   \
    if (variable.empty()) {                                                                               \
        if (inCi()) FAIL() << #__VA_ARGS__ << " not found: scripts/install-dependencies installs it";     \
        GTEST_SKIP() << #__VA_ARGS__ << " not found";                                                     \
    }

// A fresh directory for one test's files, removed afterwards.
// The width and height a PNG file says it has, or {0, 0}.
std::pair<unsigned, unsigned> pngSize(const std::string& png) {
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || png.compare(12, 4, "IHDR") != 0) return {0, 0};
    auto big = [&](size_t at) {
        return (unsigned(uint8_t(png[at])) << 24) | (unsigned(uint8_t(png[at + 1])) << 16) |
               (unsigned(uint8_t(png[at + 2])) << 8) | unsigned(uint8_t(png[at + 3]));
    };
    return {big(16), big(20)};
}

double svgAttribute(const std::string& svg, const std::string& name) {
    std::smatch match;
    std::regex_search(svg, match, std::regex(name + "=['\"]([0-9.]+)"));
    return match.empty() ? 0 : std::stod(match[1]);
}

TEST(Renderers, RsvgConvertRendersEveryKindOfPicture) {
    REQUIRE_PROGRAM(rsvg, "rsvg-convert");
    const pimol::PinetResults pyridine = std::get<pimol::PinetResults>(transcriptCase("pinet/pyridine.out"));
    const std::vector<pimol::CompoundPictures> compounds =
        pimol::compoundPictures(pimol::transcriptCompounds(pyridine, pimol::transcriptViews(pyridine)));
    const pimol::Picture roots = pimol::rootLevels(std::get<pimol::PirootResults>(transcriptCase("piroot/butadiene.out")));
    const pimol::CompoundPictures& derivative = compounds.at(1);
    ScratchDirectory scratch;
    for (const pimol::Picture* picture : {&derivative.structure, &derivative.levels, &derivative.diagram, &derivative.orbitals.at(2), &roots}) {
        fs::path svg = scratch.path / (picture->name + ".svg"), png = scratch.path / (picture->name + ".png");
        writeText(svg, picture->svg);
        ptyrun::RunResult run = ptyrun::runThroughPipes({rsvg, "--format=png", "--output", png.string(), svg.string()}, "");
        ASSERT_EQ(run.status, 0) << picture->name << ": " << run.err;
        EXPECT_EQ(run.err, "") << picture->name;
        auto [width, height] = pngSize(fileText(png));
        EXPECT_NEAR(width, svgAttribute(picture->svg, "width"), 1.0) << picture->name;
        EXPECT_NEAR(height, svgAttribute(picture->svg, "height"), 1.0) << picture->name;
    }
}

// A loopback port nothing listens on, handed to the browser as its proxy, so
// that whatever it asks for is refused at once and nothing leaves the machine.
int refusingPort() {
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

// The URLs the page itself asked for, from the browser's network log: a
// request made by a page opened from a file carries the opaque origin "null"
// (or a file origin) as its initiator, while the browser's own housekeeping
// requests carry none.
std::vector<std::string> pageRequests(const fs::path& netLog) {
    jsontest::Value log = jsontest::parse(fileText(netLog));
    double startJob = -1;
    for (const auto& [name, value] : log["constants"]["logEventTypes"].members)
        if (name == "URL_REQUEST_START_JOB") startJob = value.number;
    EXPECT_GE(startJob, 0) << "the network log names no request events";
    std::vector<std::string> urls;
    for (const jsontest::Value& event : log["events"].items) {
        if (event.members.count("params") == 0 || event.members.at("type").number != startJob) continue;
        const jsontest::Value& params = event.members.at("params");
        if (params.members.count("url") == 0 || params.members.count("initiator") == 0) continue;
        const std::string& url = params.members.at("url").text;
        const std::string& initiator = params.members.at("initiator").text;
        if (!url.starts_with("file:") && (initiator == "null" || initiator.starts_with("file:"))) urls.push_back(url);
    }
    return urls;
}

// Runs headless Chromium on a fresh profile; its network log goes to `netLog`.
ptyrun::RunResult runChromium(const std::string& chromium, const fs::path& profile, const fs::path& netLog,
                              std::vector<std::string> arguments) {
    const int proxyPort = refusingPort();
    fs::remove_all(profile);
    std::vector<std::string> command = {chromium, "--headless", "--disable-gpu", "--no-first-run",
                                        "--disable-background-networking", "--disable-component-update", "--disable-sync",
                                        "--user-data-dir=" + profile.string(), "--log-net-log=" + netLog.string(),
                                        "--proxy-server=http://127.0.0.1:" + std::to_string(proxyPort),
                                        "--proxy-bypass-list=<-loopback>"};
    if (geteuid() == 0) command.push_back("--no-sandbox");  // Chromium's sandbox refuses to run as root
    command.insert(command.end(), arguments.begin(), arguments.end());
    return ptyrun::runThroughPipes(command, "", std::chrono::seconds(90));
}

// The check itself must see a request: a page that loads an image from the
// network, opened the same way, is caught.
TEST(Renderers, TheNetworkCheckCatchesAPageThatLoadsAnImage) {
    REQUIRE_PROGRAM(chromium, "chromium", "chromium-browser");
    ScratchDirectory scratch;
    const fs::path page = scratch.path / "control.html";
    writeText(page, "<!DOCTYPE html><html><body><img src=\"http://pimol-control.invalid/lobe.png\"></body></html>\n");
    const fs::path netLog = scratch.path / "net.json";
    ptyrun::RunResult run = runChromium(chromium, scratch.path / "profile", netLog, {"--dump-dom", "file://" + page.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(pageRequests(netLog), std::vector<std::string>{"http://pimol-control.invalid/lobe.png"});
}

TEST(Renderers, ChromiumShowsEveryCompoundsPicturesWithoutANetworkRequest) {
    REQUIRE_PROGRAM(chromium, "chromium", "chromium-browser");
    ScratchDirectory scratch;
    // Each compound's article holds its molecule, level diagram, molecular
    // diagram and one picture an orbital; a matrix's roots, one level diagram.
    struct PageCase {
        const char* transcript;
        std::vector<size_t> picturesPerArticle;
    };
    const PageCase cases[] = {{"pinet/pyridine.out", {3 + 6, 3 + 6}}, {"pinet/naphthalene.out", {3 + 10}}, {"piroot/butadiene.out", {1}}};
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.transcript);
        pimol::Transcript transcript = transcriptCase(c.transcript);
        std::vector<pimol::MoleculeView> views;
        if (const auto* run = std::get_if<pimol::PinetResults>(&transcript)) views = pimol::transcriptViews(*run);
        std::string html;
        pimol::writeHtmlPage(transcript, views, c.transcript, [&](std::string_view piece) { html += piece; });
        const fs::path page = scratch.path / "page.html";
        writeText(page, html);
        const fs::path netLog = scratch.path / "net.json";
        ptyrun::RunResult dom = runChromium(chromium, scratch.path / "profile", netLog, {"--dump-dom", "file://" + page.string()});
        ASSERT_EQ(dom.status, 0) << dom.err;
        EXPECT_EQ(pageRequests(netLog), std::vector<std::string>{}) << "the page made a network request";
        std::vector<std::string> articles;
        for (size_t at = dom.out.find("<article"); at != std::string::npos;) {
            size_t end = dom.out.find("</article>", at);
            articles.push_back(dom.out.substr(at, end - at));
            at = dom.out.find("<article", end);
        }
        ASSERT_EQ(articles.size(), c.picturesPerArticle.size());
        for (size_t k = 0; k < articles.size(); ++k) {
            size_t svgs = 0;
            for (size_t at = articles[k].find("<svg"); at != std::string::npos; at = articles[k].find("<svg", at + 1)) ++svgs;
            EXPECT_EQ(svgs, c.picturesPerArticle[k]) << "compound " << k + 1;
            EXPECT_NE(articles[k].find("data-compound=\"" + std::to_string(k + 1) + "\""), std::string::npos);
        }
        const fs::path screenshot = scratch.path / "page.png";
        ptyrun::RunResult shot = runChromium(chromium, scratch.path / "profile", netLog,
                                             {"--window-size=1200,1600", "--screenshot=" + screenshot.string(), "file://" + page.string()});
        ASSERT_EQ(shot.status, 0) << shot.err;
        EXPECT_EQ(pngSize(fileText(screenshot)), std::make_pair(1200u, 1600u));
        EXPECT_EQ(pageRequests(netLog), std::vector<std::string>{}) << "the page made a network request";
    }
}

// A page as `pimol run` writes it with --html, and the transcript it ran.
struct RunPage {
    std::string html;
    std::string transcript;
};

RunPage runPage(const std::vector<std::string>& molecules, const fs::path& directory) {
    const fs::path html = directory / "page.html";
    std::vector<std::string> command = {PIMOL_BINARY, "run", "--html", html.string()};
    command.insert(command.end(), molecules.begin(), molecules.end());
    ptyrun::RunResult run = ptyrun::runThroughPipes(command, "");
    EXPECT_EQ(run.status, 0) << run.err;
    return {fileText(html), run.out};
}

// Printed, the page keeps every column: each coefficient of benzaldehyde's
// last orbital, the eighth column of its table, is in the PDF's text.
TEST(Renderers, ThePrintedPageHoldsEveryColumn) {
    REQUIRE_PROGRAM(chromium, "chromium", "chromium-browser");
    REQUIRE_PROGRAM(pdftotext, "pdftotext");
    ScratchDirectory scratch;
    const RunPage page = runPage({"O=Cc1ccccc1"}, scratch.path);
    const pimol::PinetResults results = std::get<pimol::PinetResults>(pimol::readTranscript(page.transcript));
    const pimol::PrintedOrbital& last = results.molecules.at(0).compounds.at(0).orbitals.back();
    ASSERT_EQ(last.number, 8);
    const fs::path pdf = scratch.path / "page.pdf", netLog = scratch.path / "net.json";
    ptyrun::RunResult print = runChromium(chromium, scratch.path / "profile", netLog,
                                          {"--no-pdf-header-footer", "--print-to-pdf=" + pdf.string(),
                                           "file://" + (scratch.path / "page.html").string()});
    ASSERT_EQ(print.status, 0) << print.err;
    ptyrun::RunResult text = ptyrun::runThroughPipes({pdftotext, "-layout", pdf.string(), "-"}, "");
    ASSERT_EQ(text.status, 0) << text.err;
    for (double c : last.coefficients) {
        const std::string printed = pimol::printedValue(c, pimol::COEFFICIENT_DECIMALS);
        EXPECT_NE(text.out.find(printed), std::string::npos) << printed << " is not in the printed page";
    }
}

// The page with a script added (and its content security policy taken off)
// that writes, for every table wider than the box it stands in, its caption
// and both widths into the page; Chromium's DOM then holds the findings.
std::string tablesWiderThanTheirBoxes(const std::string& chromium, const std::string& html, const fs::path& directory,
                                      int windowWidth) {
    std::string measured = std::regex_replace(html, std::regex("<meta http-equiv=\"Content-Security-Policy\"[^>]*>"), "");
    const std::string script =
        "<script>\n"
        "const found = [];\n"
        "for (const table of document.querySelectorAll('table')) {\n"
        "  const box = table.parentElement.getBoundingClientRect();\n"
        "  const own = table.getBoundingClientRect();\n"
        "  if (own.right > box.right + 0.5 || own.left < box.left - 0.5)\n"
        "    found.push((table.caption ? table.caption.textContent : table.className) + ': ' + own.width + ' in ' + box.width);\n"
        "}\n"
        "const out = document.createElement('pre'); out.id = 'wide-tables'; out.textContent = found.join('\\n');\n"
        "document.body.appendChild(out);\n"
        "</script>\n";
    measured.insert(measured.rfind("</body>"), script);
    const fs::path page = directory / "measured.html";
    writeText(page, measured);
    ptyrun::RunResult dom = runChromium(chromium, directory / "profile", directory / "net.json",
                                        {"--window-size=" + std::to_string(windowWidth) + ",1000", "--dump-dom",
                                         "file://" + page.string()});
    EXPECT_EQ(dom.status, 0) << dom.err;
    std::smatch match;
    EXPECT_TRUE(std::regex_search(dom.out, match, std::regex("<pre id=\"wide-tables\">([^<]*)</pre>"))) << "the script did not run";
    return match.empty() ? "?" : std::string(match[1]);
}

// No table is wider than its compound, at the screenshots' 1280 pixels and
// in a narrow window: perylene's twenty orbitals and bond orders, pyridine
// beside its parent, benzaldehyde's eight orbitals.
TEST(Renderers, NoTableIsWiderThanItsContainer) {
    REQUIRE_PROGRAM(chromium, "chromium", "chromium-browser");
    ScratchDirectory scratch;
    for (const std::vector<std::string>& molecules :
         {std::vector<std::string>{"--parent", "c1ccncc1"}, {"O=Cc1ccccc1"}, {"c1cc2cccc3c4cccc5cccc(c(c1)c23)c54"}}) {
        const RunPage page = runPage(molecules, scratch.path);
        for (int width : {1280, 700})
            EXPECT_EQ(tablesWiderThanTheirBoxes(chromium, page.html, scratch.path, width), "") << molecules.back() << " at " << width;
    }
}

// ===== No text on text, no text on a bond =====================================

// The findings of tests/pimol/picture_overlaps.js on `html` in a window `width` pixels wide:
// what it measured, and every overlap and every text under 10 px, one a line.
struct Overlaps {
    std::string measured;
    std::string findings;
};

Overlaps overlapsOf(const std::string& chromium, const std::string& html, const fs::path& directory, int width) {
    std::string measured = std::regex_replace(html, std::regex("<meta http-equiv=\"Content-Security-Policy\"[^>]*>"), "");
    measured.insert(measured.rfind("</body>"), "<script>\n" + fileText(PICTURE_OVERLAPS_SCRIPT) + "</script>\n");
    const fs::path page = directory / "overlaps.html";
    writeText(page, measured);
    ptyrun::RunResult dom = runChromium(chromium, directory / "profile", directory / "net.json",
                                        {"--window-size=" + std::to_string(width) + ",1000", "--dump-dom", "file://" + page.string()});
    EXPECT_EQ(dom.status, 0) << dom.err;
    // The last such element's text (the page's own text may quote the id). Found by plain
    // search: libstdc++'s regex recurses once a character and overflows on a long list.
    auto pre = [&](const std::string& id) {
        const std::string open = "<pre id=\"" + id + "\">";
        const size_t at = dom.out.rfind(open);
        if (at == std::string::npos) return std::string("?");
        const size_t from = at + open.size(), to = dom.out.find("</pre>", from);
        return to == std::string::npos ? std::string("?") : dom.out.substr(from, to - from);
    };
    return {pre("measured"), pre("overlaps")};
}
// The check itself finds what it looks for: in a picture made by hand, a text
// on a bond, a text too small, two bonds that cross (but not two bonds of one
// atom), and a page wider than its window.
TEST(Renderers, TheOverlapCheckFindsATextOnABondASmallTextAndCrossingBonds) {
    REQUIRE_PROGRAM(chromium, "chromium", "chromium-browser");
    ScratchDirectory scratch;
    const std::string bond = "style='stroke:#000000;stroke-width:2px'";
    const std::string html =
        "<!DOCTYPE html><html><body style=\"margin: 0\"><figure style=\"margin: 0\">"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"900\" height=\"200\" font-family=\"DejaVu Sans\"><title>control</title>"
        "<path class='bond-0 atom-0 atom-1' d='M 10,10 L 110,110' " + bond + "/>"
        "<path class='bond-1 atom-2 atom-3' d='M 10,110 L 110,10' " + bond + "/>"
        "<path class='bond-2 atom-1 atom-4' d='M 110,110 L 160,60' " + bond + "/>"
        "<text x=\"200\" y=\"60\" font-size=\"12\">on a bond</text>"
        "<path class='bond-3 atom-5 atom-6' d='M 190,55 L 300,55' " + bond + "/>"
        "<text x=\"400\" y=\"60\" font-size=\"8\">small</text>"
        "</svg></figure></body></html>\n";
    const Overlaps found = overlapsOf(chromium, html, scratch.path, 700);
    EXPECT_EQ(found.measured, "1 pictures, 2 texts, 4 strokes");
    EXPECT_EQ(found.findings,
              "picture 1 (control): \"small\" is 8.0 px\n"
              "picture 1 (control): bond bond-0 crosses bond bond-1\n"
              "picture 1 (control): \"on a bond\" on bond bond-3\n"
              "the page is 900 px wide in a window of 700");
}

// Every picture of molecules that crowd their labels (benzyl and TMM with their
// spin densities, cyclobutadiene, azulene's fusion atoms, pyridine's N,
// trityl, coronene, a porphyrin, and C60's and C70's Schlegel diagrams), with the
// current maps of those not cages, and of a transcript's skeleton with its marked atom, in pages
// at the screenshots' 1280 pixels and at 700: the browser's own boxes of the
// texts' ink and its bonds' paths find no bond crossing another, no text on another or on a stroke, no
// text of any picture under 10 px (the page never shrinks a picture: one too
// wide scrolls in its box), and no page wider than its window.
TEST(Renderers, NoTextMeetsAnotherTextOrAStrokeInAnyPictureOfTheHardSet) {
    REQUIRE_PROGRAM(chromium, "chromium", "chromium-browser");
    ScratchDirectory scratch;
    const std::vector<std::string> hardSet = {
        "[CH2]c1ccccc1", "C1=CC=C1", "C=C([CH2])[CH2]", "c1ccc2cccc2cc1", "c1ccncc1", "[C](c1ccccc1)(c1ccccc1)c1ccccc1",
        "c1cc2ccc3ccc4ccc5ccc6ccc1c1c2c3c4c5c61", "c1cc2cc3ccc(cc4ccc(cc5ccc(cc1n2)[nH]5)n4)[nH]3",
        "c12c3c4c5c1c1c6c7c2c2c8c3c3c9c4c4c%10c5c5c1c1c6c6c%11c7c2c2c7c8c3c3c8c9c4c4c9c%10c5c5c1c1c6c6c%11c2c2c7c3c3c8c4"
        "c4c9c5c1c1c6c2c3c41",
        "c12c3c4c5c1c1c6c7c2c2c8c3c3c9c4c4c%10c5c5c1c1c6c6c%11c%12c%13c%14c%15c%16c%17c%14c%14c%18c%13c%11c1c1c5c%10c5c(c%14"
        "c%10c%17c%11c%13c%16c%14c%16c%15c%12c%12c%16c(c2c7c%126)c2c8c3c(c%13c%142)c2c9c4c5c%10c%112)c%181"};
    const fs::path calcPage = scratch.path / "calc.html", readPage = scratch.path / "read.html";
    std::vector<std::string> calc = {PIMOL_BINARY, "calc", "--aromaticity", "--html", calcPage.string()};
    calc.insert(calc.end(), hardSet.begin(), hardSet.end());
    ptyrun::RunResult run = ptyrun::runThroughPipes(calc, "");
    ASSERT_EQ(run.status, 0) << run.err;
    run = ptyrun::runThroughPipes(
        {PIMOL_BINARY, "read", "--html", readPage.string(), (fs::path(TRANSCRIPT_CASES) / "pinet" / "pyridine.out").string()}, "");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const fs::path& page : {calcPage, readPage}) {
        const std::string html = fileText(page);
        size_t pictures = 0;
        for (size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) ++pictures;
        for (int width : {1280, 700}) {
            SCOPED_TRACE(page.filename().string() + " at " + std::to_string(width) + " px");
            const Overlaps found = overlapsOf(chromium, html, scratch.path, width);
            EXPECT_TRUE(found.measured.starts_with(std::to_string(pictures) + " pictures,")) << found.measured;
            EXPECT_EQ(found.findings, "");
        }
    }
}

// Where two pages first differ, named by the compound and the part it is in,
// with the line as it was and as it is; empty when they are the same.
std::string firstDifference(const std::string& kept, const std::string& made) {
    std::istringstream was(kept), now(made);
    std::string oldLine, newLine, compound = "the page's head", part;
    for (int line = 1;; ++line) {
        const bool more = bool(std::getline(was, oldLine)), newMore = bool(std::getline(now, newLine));
        if (!more && !newMore) return "";
        if (newLine.starts_with("<h3>")) compound = newLine;
        std::smatch match;
        if (std::regex_search(newLine, match, std::regex("<(figure|table) class=\"([^\"]*)\"")) ||
            std::regex_search(newLine, match, std::regex("<(div) class=\"(tables|orbitals)\"")))
            part = std::string(match[2]);
        if (more != newMore || oldLine != newLine)
            return "line " + std::to_string(line) + ", in " + compound + (part.empty() ? "" : ", " + part) + ": was \"" +
                   oldLine.substr(0, 160) + "\", now \"" + newLine.substr(0, 160) + "\"";
    }
}

// docs/ shows the pyridine and naphthalene pages at 1280 pixels. Each is kept
// with the page it was taken of; the test remakes both pages and says what
// changed.
// PIMOL_REMAKE_SCREENSHOTS=1 remakes them instead.
TEST(Renderers, TheScreenshotsInDocsAreOfTodaysPages) {
    REQUIRE_PROGRAM(chromium, "chromium", "chromium-browser");
    const bool remake = std::getenv("PIMOL_REMAKE_SCREENSHOTS") != nullptr;
    ScratchDirectory scratch;
    const fs::path docs = fs::path(DOCS_DIRECTORY) / "screenshots";
    for (const auto& [name, molecules] : {std::pair<std::string, std::vector<std::string>>{"pyridine", {"--parent", "c1ccncc1"}},
                                          {"naphthalene", {"c1ccc2ccccc2c1"}}}) {
        SCOPED_TRACE(name);
        const RunPage page = runPage(molecules, scratch.path);
        const fs::path shot = scratch.path / (name + ".png");
        ptyrun::RunResult run = runChromium(chromium, scratch.path / "profile", scratch.path / "net.json",
                                            {"--hide-scrollbars", "--window-size=1280,1800", "--screenshot=" + shot.string(),
                                             "file://" + (scratch.path / "page.html").string()});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(pngSize(fileText(shot)), std::make_pair(1280u, 1800u));
        if (remake) {
            fs::create_directories(docs);
            writeText(docs / (name + ".html"), page.html);
            fs::copy_file(shot, docs / (name + ".png"), fs::copy_options::overwrite_existing);
            continue;
        }
        const std::string difference = firstDifference(fileText(docs / (name + ".html")), page.html);
        EXPECT_EQ(difference, "") << "docs/screenshots/" << name << ".png is of another page; remake it with "
                                     "PIMOL_REMAKE_SCREENSHOTS=1 build/tests/pimol/pimol_renderer_test";
        // The picture itself is held to its page, not to its bytes: another Chromium build or
        // other fonts draw the same page with other pixels.
        EXPECT_EQ(pngSize(fileText(docs / (name + ".png"))), std::make_pair(1280u, 1800u));
    }
}

}  // namespace
