#pragma once
// The advertising layer's loader: at start it reads the shipped configuration document
// ("<GameId>UserDetails.xml" in the shipped-assets folder), then, while its request
// window is open (10 s by default), fetches the document at AUR and after it the one at
// UR, each once. Every document read rebuilds the cross-promotion list.
//
// The deployment's settings may name the two remote documents (AdsDocumentAddress for
// AUR, AdsUpdateAddress for UR); they then replace what the shipped document says.
// Both are empty by default, so a default game fetches nothing.
#include <memory>
#include <string>

#include "ads/VelmoraNetworkHandlerDelegate.h"
#include "platform/core/ClassRegistry.h"

namespace sj {

class NetworkHandler;

class Draviklocal : public VelmoraNetworkHandlerDelegate {
public:
    static void Describe(ClassBuilder<Draviklocal>& c);

    // 0: the shipped document is being read; 2: AUR is due; 1: UR is due.
    static inline int xmltype = 0;

    float time = 0;
    float scenetime = 10;
    // What the layer reports about the game when it configures a request.
    std::string packageName;
    std::string appName;
    std::string bundleVersion;
    bool debugMode = false;

    void Start() override;
    void Update() override;
    void NetworkCallFailure(const std::string& errorMsg) override;
    void NetworkCallSuccess(const std::string& data) override;
    // Keeps the request window open `settime` seconds longer.
    void setnextscentimer(float settime) { scenetime += settime; }

    // Where the shipped document of this game is ("" when GameId is not a safe name).
    static std::string localDocumentPath();

private:
    void request();
    bool windowOpen_ = true;
    bool askedAUR_ = false;
    bool askedUR_ = false;
    std::shared_ptr<NetworkHandler> handler_;
};

}  // namespace sj
