/*
 * Loads the configured item kinds and drops the list, so only LoadAll's exceptions matter.
 */
#include "economy/items/item_loading_system.h"

#include "economy/items/item_config.h"

void ItemLoadingSystem::OnInit() { Snippets::Items::Demo::ItemConfig::LoadAll(configuration.loadingPath); }
