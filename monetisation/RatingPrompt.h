#pragma once

class Quillora;

// The facade's rating prompt and the stored "userhasreviewed" flag. The facade's operations of
// the same names forward here.
class RatingPrompt {
 public:
  explicit RatingPrompt(Quillora& facade) : facade_(facade) {}

  // Offers the rating at exactly the facade's UserReviewLevelNo; true when it was offered.
  bool ShowRateUsDialog(int currentGameLevel);
  void setUserReviewValue(int value);
  int getUserReviewValue() const;
  // The facade's next frame asks the review manager to show the store's review.
  void openReviewDialogByGoogle();

 private:
  Quillora& facade_;
};
