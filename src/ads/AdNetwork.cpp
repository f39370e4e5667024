/*
 * Holds the single network the game is bound to and makes the local one when it is asked for while
 * none is bound.
 */
#include "ads/AdNetwork.h"

#include "ads/LocalAdNetwork.h"

namespace ads {
namespace {

std::unique_ptr<AdNetwork>& Bound() {
    static std::unique_ptr<AdNetwork> network;
    return network;
}

}  // namespace

AdNetwork& AdNetwork::Current() {
    if (!Bound()) Bound() = std::make_unique<LocalAdNetwork>();
    return *Bound();
}

void AdNetwork::Bind(std::unique_ptr<AdNetwork> network) { Bound() = std::move(network); }

}  // namespace ads
