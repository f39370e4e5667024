// A captive ball waiting in its cage. The level counts them when it starts, and its exit
// opens only once every one is freed; the captive ball class implements this.
#pragma once

class Captive {
public:
    virtual ~Captive() = default;
};
