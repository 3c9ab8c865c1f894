local GuildModel = {}
function GuildModel:OpenGuild(fromNav, param) self.opened = (self.opened or 0) + 1 end
return GuildModel
