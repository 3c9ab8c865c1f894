#pragma once

#include "data/DomainServices.h"

// The rank list of the offline set: there is no list without a server, so nothing is fetched and no
// event is raised.
class RankListServiceLocal : public RankListService {
public:
    // Resolves the injected properties of the service.
    RankListServiceLocal();
};
