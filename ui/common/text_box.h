#pragma once

// Text boxes whose text goes into the game's record files, one cp1250 byte
// per character.

class QLineEdit;

namespace vk {

// The box keeps only characters that cp1250 has: one the code page lacks is
// left out as it is typed or pasted, so a name never changes on its way
// through a save. At the first such character the box says why, beside it,
// and keeps saying it in its tooltip; there is no message per key.
void acceptOnlyCp1250(QLineEdit* box);

} // namespace vk
