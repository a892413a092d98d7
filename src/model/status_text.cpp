/*
 * Builds the Status command's text from FileFacts; the pixel width is the stored byte width times
 * eight, so 2 bytes reads "16x…".
 */
#include "model/zvk_file.h"

namespace vz {

std::string StatusText(const std::string& path, const FileFacts& facts) {
  return path + "\r\rFile size is " + std::to_string(facts.FileSizeBytes) +
         " bytes.\rCell size is " + std::to_string(facts.FileCellWidthBytes * 8) + "x" +
         std::to_string(facts.FileCellHeight) + " pixels.\rIt is a " +
         std::to_string(facts.FileCharCount) + "-character font file.";
}

}  // namespace vz
