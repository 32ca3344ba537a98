#pragma once

#include <string>

class NUV_FeedbackAddRes;

// How the two feedback forms read a submission answer: only "errCode" "0" is a success; any other answer (a
// refusal, or a body without a status) is an error the user is told about, with the form kept as it was.
namespace FeedbackAnswers {

bool succeeded(const NUV_FeedbackAddRes& answer);
// The answer's "errMsg"; the network-busy text when it has none.
std::string errorMessage(const NUV_FeedbackAddRes& answer);

} // namespace FeedbackAnswers
