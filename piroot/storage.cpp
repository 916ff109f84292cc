/*
 * Definitions of the element program's static storage (see storage.h). Every
 * byte is zero when the program starts; nothing here runs code.
 */
#include "piroot/storage.h"

namespace piroot {

std::int32_t dimension = 0;
OrbitalMatrix elementMatrix{};
OrbitalMatrix coefficientMatrix{};
ElementRecord elementRecord{};

float offDiagonalNorm = 0.0f;
float finalThreshold = 0.0f;
float threshold = 0.0f;

}  // namespace piroot
