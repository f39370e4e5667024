// Box2D times every step, every island it solves and every continuous-collision pass
// with its b2Timer (two gettimeofday calls each) for b2World::GetProfile(). The game
// never reads that profile, and on a level with a hundred awake bodies the clock reads
// cost a tenth of the step. The game's program defines the timer itself, as a clock
// that never runs: the dynamic linker binds Box2D's calls to these definitions ahead of
// its own. Only the profile's figures change (they read zero); nothing the solver does
// depends on them. (A Box2D linked statically would see these as duplicates and fail to
// link, which is the safe way to find out.)
#include <box2d/b2_timer.h>

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
