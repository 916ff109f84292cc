/*
 * The atom references of a MOL block, checked before RDKit reads it. RDKit's
 * MOL parser leaks the molecule it was building when a bond or a property
 * line names an atom the block does not have (its range check throws past
 * the parser's clean-up), some kilobytes a record: screening a file of such
 * records would grow without bound. So a record whose V2000 bond block,
 * counted property lines (M  CHG, RAD, ISO, RBC, SUB, UNS), atom alias or
 * value lines (A, V) or atom lists (M  ALS) name an atom out of range, a bond
 * of an atom to itself or the same bond twice, or count more entries than
 * the line holds, is refused here, and RDKit never sees it; so is a query
 * bond (a query bond type, or a ring or chain topology), whose query objects
 * RDKit also leaks, some 400 bytes a record, when the molecule goes; so is a V3000
 * block whose bonds name an atom it lacks, or bond one twice or to itself.
 * And RDKit reserves room for every atom and bond the counts line declares
 * before it reads one: a V3000 record of 180 bytes declaring 30 million atoms
 * took 950 MB. So a counts line that declares more than the block can hold
 * (a V2000 line for each atom and bond, a V3000 line of some bytes for each
 * atom, bond, group and 3D feature) is refused here too, and the memory of a
 * record stays a few times its size.
 */
#pragma once

#include <string>
#include <string_view>

namespace pimol {

// What is wrong with the counts or the atom references of `block`, or empty. A block whose
// counts line does not read is left to RDKit, which refuses it cleanly.
std::string atomReferenceFault(std::string_view block);

}  // namespace pimol
