// Korean particles that change with the word before them: 으로/로, 을/를, 이/가,
// 은/는, 과/와 and the copula 이다/다 go by whether the word's last syllable closes
// on a consonant (으로 also takes 로 after ㄹ). Digits are read as Korean numbers
// (1 일, 3 삼, ...); a word ending in anything else reads as open.
#pragma once
#include <string>
#include <string_view>

namespace sb::Korean {

enum class Particle { Euro, Eul, I, Eun, Gwa, Ida };

// The final consonant of the word's last syllable: 0 for none, else its index in the
// Unicode order (1 ㄱ ... 8 ㄹ ... 27 ㅎ).
int FinalOf(std::string_view word);
// The form of p that follows word ("로" after "도토리", "으로" after "산").
std::string_view Form(std::string_view word, Particle p);
// word followed by its particle.
std::string With(std::string_view word, Particle p);

}  // namespace sb::Korean
