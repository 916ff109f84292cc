/*
 * Writing the results wherever the command line asked. A file is written as
 * its text comes, a piece at a time, and checked after its last byte, and a
 * failure named with its reason; a directory of pictures is made when it is
 * missing.
 */
#include "pimol/commands/results_output.h"

#include <filesystem>
#include <iostream>
#include <sstream>

#include "pimol/pictures/html_page.h"
#include "pimol/pictures/svg.h"
#include "pimol/transcript/transcript_json.h"
#include "pimol/common/messages.h"
#include "pimol/common/output.h"

namespace pimol {

bool writeOutput(const std::string& path, const TextProducer& produce, Links links) {
    if (path == "-") {
        produce([](std::string_view piece) { std::cout << piece; });
        if (int error = standardOutputFailure(); error != 0) {
            reportMessage(standardOutputMessage(error));
            return false;
        }
        return true;
    }
    if (int error = writeFile(path, produce, links); error != 0) {
        reportMessage(fileWriteMessage(path, error, links));
        return false;
    }
    return true;
}

bool writeOutputText(const std::string& path, const std::string& text, Links links) {
    return writeOutput(path, [&](const TextSink& write) { write(text); }, links);
}

namespace {

// Its pictures are never written through a link planted in the folder.
bool writeSvgPictures(const std::string& directory, const std::vector<const Picture*>& pictures) {
    for (const Picture* picture : pictures)
        if (!writeOutputText((std::filesystem::path(directory) / (picture->name + ".svg")).string(), svgFile(picture->svg),
                             Links::Refuse))
            return false;
    return true;
}

}  // namespace

// The folder is made when missing. Each compound's pictures are drawn, written and let go before the
// next compound's are drawn, so that a run of any length is drawn in the memory of one compound.
bool writeCompoundPictures(const std::string& directory, const std::vector<PictureCompound>& compounds) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    for (const PictureCompound& compound : compounds)
        if (!writeSvgPictures(directory, allPictures({compoundPictures(compound)}))) return false;
    return true;
}

namespace {

bool writeSvgDirectory(const std::string& directory, const Transcript& transcript, const std::vector<MoleculeView>& views) {
    if (const PinetResults* run = std::get_if<PinetResults>(&transcript))
        return writeCompoundPictures(directory, transcriptCompounds(*run, views));
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    Picture roots = rootLevels(std::get<PirootResults>(transcript));
    return writeSvgPictures(directory, {&roots});
}

}  // namespace

int writeAll(const ResultsOutputs& outputs, const ResultsWriters& writers) {
    if (!outputs.json.empty() && !writeOutputText(outputs.json, writers.json(), Links::Follow)) return EXIT_REFUSED;
    if (!outputs.html.empty() && !writeOutput(outputs.html, writers.page, Links::Follow)) return EXIT_REFUSED;
    if (!outputs.svgDirectory.empty() && !writers.pictures(outputs.svgDirectory)) return EXIT_REFUSED;
    return 0;
}

int writeResults(const Transcript& transcript, const std::vector<MoleculeView>& views,
                 const std::vector<GivenMolecule>& given, const ResultsOutputs& outputs, std::string_view source) {
    auto json = [&] {
        std::ostringstream text;
        std::vector<std::vector<PiAtomFacts>> atoms;
        for (const MoleculeView& view : views) atoms.push_back(view.atoms);
        writeTranscriptJson(text, transcript, given, atoms);
        return std::move(text).str();
    };
    return writeAll(outputs, {.json = json,
                              .page = [&](const TextSink& write) { writeHtmlPage(transcript, views, source, write); },
                              .pictures = [&](const std::string& directory) {
                                  return writeSvgDirectory(directory, transcript, views);
                              }});
}

}  // namespace pimol
